#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMTab;

// What the cancellation panel shows on opening.
struct CancellationView {
    int quem = -1;     // 0 "O Cliente", 1 "O Representante", 2 "A Representada"; -1 no choice
    QString motivo;
    QDate date;        // the stored date of a cancelled order, else today
};

// Cancelling an order and undoing it: the header (BORDERO, MOTIVO, CANCELADO) and the order's
// complement row PEDCOM, in one transaction.
class OrderCancellation {
public:
    explicit OrderCancellation(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    CancellationView view(int order, const QDate& today) const;

    enum class Refusal { None, InvalidDate, NoChoice };
    // "GRAVA": BORDERO 3, CANCELADO 4 + quem; the complement row's DATCANPED (inserted when
    // missing). A date text that is no date or no choice stores nothing.
    Refusal cancel(int order, int quem, const QString& motivo, const QString& dateText);
    // "Desfazer": BORDERO 1, CANCELADO 0, MOTIVO " "; a complement row gets 01/01/1900.
    void undo(int order);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};

struct CommissionShare {
    int seller = 0;
    QString label; // code + " - " + name
    Money percent;
};

// The commission split of an order among the active sellers (RATCOM).
class CommissionSplit {
public:
    explicit CommissionSplit(TDMTab& dm) : dm_(dm) {}
    // Every active seller with its stored percentage (0 without a row).
    QList<CommissionShare> load(int order) const;
    // 0 deletes the seller's row, another value updates or inserts it; one transaction.
    // Sellers not in `rows` are left as they are.
    void store(int order, const QList<CommissionShare>& rows);

private:
    TDMTab& dm_;
};
