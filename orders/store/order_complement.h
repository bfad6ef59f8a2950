#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QList>
#include <QString>

class TDMTab;

// What the cancellation panel shows on opening.
struct CancellationView {
    int quem = -1;     // 0 "O Cliente", 1 "O Representante", 2 "A Representada"; -1 no choice
    QString motivo;
    QDate date;        // the stored date of a cancelled order, else today
};

// Cancelling a document and undoing it: the header (BORDERO, MOTIVO, CANCELADO) and the row
// of its cancellation date (the order's complement row PEDCOM, the quote's own table), in one
// transaction.
class OrderCancellation {
public:
    explicit OrderCancellation(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    CancellationView view(int order, const QDate& today) const;

    enum class Refusal { None, InvalidDate };
    // "GRAVA": BORDERO 3, CANCELADO 4 + quem (3 with nobody chosen); the date row's DATCANPED
    // (inserted when missing). A date text that is no date stores nothing.
    Refusal cancel(int order, int quem, const QString& motivo, const QString& dateText);
    // The same inside the caller's transaction on the header database (the date already read).
    void cancel(QSqlDatabase& db, int order, int quem, const QString& motivo, const QDate& date);
    // "Desfazer": BORDERO 1, CANCELADO 0, MOTIVO " "; a date row gets 01/01/1900.
    void undo(int order);
    void undo(QSqlDatabase& db, int order);
    // Makes the kind's own date table when the database lacks it (committed DDL, outside any
    // transaction); nothing for the complement row. Throws DbError.
    static void ensureDateTable(TDMTab& dm, const SalesDocumentKind& kind);
    static QDate undoneDate() { return QDate(1900, 1, 1); }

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
