#pragma once
#include "platform/core/money.h"

#include <QList>
#include <QString>

class TDMTab;

// Customer groups (GRUCLI): the minimum order value as the registry reads and shows it, and
// the members of a group, read from the customers' own CodGru.
namespace CustomerGroups {
// The minimum-value field: up to four "." dropped, read with the decimal comma; text that
// cannot be read is 0.
Money parseMinimum(const QString& text);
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
