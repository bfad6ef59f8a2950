#pragma once
// The item rows the calculation tests of every kind seed through one prepared insert: the
// values the calculation reads, bound the same way whatever the kind's item table.
#include "data/db_error.h"
#include "orders/calc/order_calculator.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace calcitems {

// ", T1, ..., T15" and ", :T1, ..., :T15": the sizes' columns and parameters.
inline QString sizeColumns(bool parameters)
{
    QString out;
    for (int i = 1; i <= 15; ++i)
        out += (parameters ? QStringLiteral(", :T%1") : QStringLiteral(", T%1")).arg(i);
    return out;
}

// Binds document `number` and the item's figures (:P, :Seq, :Item, :Pr, :Q, :V, :D, :I, :S,
// :T1..:T15) and runs the insert; throws DbError.
inline void run(QSqlQuery& q, int number, const OrderCalcItem& it)
{
    q.bindValue(QStringLiteral(":P"), number);
    q.bindValue(QStringLiteral(":Seq"), it.seq);
    q.bindValue(QStringLiteral(":Item"), it.item);
    q.bindValue(QStringLiteral(":Pr"), it.produto);
    q.bindValue(QStringLiteral(":Q"), it.storedQuantity.toDouble());
    q.bindValue(QStringLiteral(":V"), it.typedPrice.toDouble());
    q.bindValue(QStringLiteral(":D"), it.itemDiscount.toDouble());
    q.bindValue(QStringLiteral(":I"), it.ipiRate.toDouble());
    q.bindValue(QStringLiteral(":S"), it.stRate.toDouble());
    for (int i = 0; i < 15; ++i)
        q.bindValue(QStringLiteral(":T%1").arg(i + 1), it.sizes[i].toDouble());
    if (!q.exec())
        throw DbError(QStringLiteral("seed"), q.lastError());
}

} // namespace calcitems
