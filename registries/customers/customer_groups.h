#pragma once
#include "platform/core/money.h"

#include <QList>
#include <QString>
#include <optional>

class TDMTab;

// Customer groups (GRUCLI): the minimum order value as the registry reads and shows it, and
// the members of a group, read from the customers' own CodGru.
namespace CustomerGroups {
// The minimum-value field, a person's amount (Money::parse); empty is 0, nullopt a text that
// cannot be read (kept as typed and refused by its caption).
std::optional<Money> parseMinimum(const QString& text);
inline QString minimumCaption() { return QStringLiteral("Valor mínimo de todos os pedidos dos clientes no grupo"); }
// "##,###,##0.00".
QString formatMinimum(Money value);

struct Member {
    int codigo = 0;
    QString nome, cnpj, telefone, cidade, email;
    int situacao = 0;
};
// Every customer whose CodGru is the code, whatever its situation, ordered by code.
QList<Member> members(TDMTab& dm, int codGru);
}
