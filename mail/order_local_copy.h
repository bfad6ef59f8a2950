#pragma once
// The copy of an order kept in the local database while the order goes to a company at its
// send prices: header and items as they were, kept after the send. The main rows are never
// rewritten from it (the repricing is rolled back instead), so the copy is a record only.
#include <QSqlDatabase>
#include <QString>

namespace Mail {

class OrderLocalCopy {
public:
    // Makes the local CapPed and ImpPed (money in DOUBLE PRECISION) when the local database
    // lacks them; true when one was made. DbError.
    static bool ensureTables(QSqlDatabase local);

    // Replaces the local copy of `order` by its main rows as they stand, in one local
    // transaction: the new copy is whole or, on any failure, the old one stays. Nulls stay
    // null; the copy's REFERENCIA is `sendTable`. Returns the order's own REFERENCIA.
    // DbError, also for an order that is not there.
    static QString copy(QSqlDatabase main, QSqlDatabase local, int order, const QString& sendTable);
};

} // namespace Mail
