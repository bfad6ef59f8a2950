#pragma once
#include "orders/model/sales_document_kind.h"

#include <QDate>
#include <QString>
#include <optional>

class TDMTab;

// A claim's situation row (SitGar): whether it was attended to, since when, and a remark.
struct WarrantySituationRow {
    int situacao = 0; // 0 "Atendida", 1 "Não atendida"
    QDate date;       // DATAEFETIVACAO
    QString descricao;
};

// The situation of a warranty claim as the entry window's panel and the look-up's edit it:
// read, stored as typed, undone. Widget-free; every refusal stores nothing.
class WarrantySituation {
public:
    static constexpr int kDescriptionWidth = 80;

    explicit WarrantySituation(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::warranty());

    // The stored row; nullopt when there is none. An unread one throws DbError: shown as none,
    // its defaults would be stored over it.
    std::optional<WarrantySituationRow> read(int number);
    // What the panel shows on opening: the stored row, else "Atendida", today and no remark.
    WarrantySituationRow shown(int number);

    struct Outcome {
        bool done = false;
        QString message; // said in the message window (empty: nothing to say)
    };
    // "GRAVA": the values as the panel shows them (the date as typed, dd/mm/yyyy), inserted or
    // updated. Refused with nothing stored: no claim number, a date that is no date ("Data
    // Inválida"), a remark that cannot be stored.
    Outcome save(const QString& number, int situacao, const QString& dateText, const QString& descricao);
    // "Desfazer": the row deleted ("Registro Excluído!"), or "NÃO HÁ REGISTRO GRAVADO!".
    Outcome undo(const QString& number);

    static QString noNumberMessage(const SalesDocumentKind& kind);

private:
    std::optional<int> numberOf(const QString& text) const;
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
