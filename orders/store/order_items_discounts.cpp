/*
 * Keeps the discount percentages of document lines in the kind's discount table, where each row is
 * found by document, ITEM, product key, colour key and SEQ. A percentage typed before its line has
 * a number is stored under the ITEM kPending; attachIn later renumbers such rows under the real
 * ITEM, or falls back to the typed list for a line with no rows. The methods ending in In work on
 * the connection they are given and leave the commit to the caller, while addPending and remove
 * wrap two of them in a transaction of their own. Reads and writes go through the same two key
 * functions, so a row is found again under the key it was stored with.
 */
#include "orders/store/order_items_discounts.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "registries/products/typed_discounts.h"

#include <QSqlQuery>
#include <algorithm>

ItemDiscounts::ItemDiscounts(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

// Trimming serves the test alone: a code with any visible character comes back unchanged, spaces
// included, so it must be passed in the same form on each call. "   " gives "*", while "AB " stays
// "AB ".
QString ItemDiscounts::productKey(const QString& code)
{
    return code.trimmed().isEmpty() ? QStringLiteral("*") : code;
}

// As with the product, the trimmed copy is used for the test and the original text is returned.
// Applying it to its own result changes nothing, since "*" is neither empty nor ".".
QString ItemDiscounts::colourKey(const QString& colour)
{
    const QString c = colour.trimmed();
    return c.isEmpty() || c == u"." ? QStringLiteral("*") : colour;
}

QList<ItemDiscountRow> ItemDiscounts::chain(int order, const QString& product, const QString& colour, int item) const
{
    // For a new line (item 0) both values of the "in" list are kPending, so the pending rows alone
    // are returned. For item 3 the rows of ITEM 3 come first, because ordering by ITEM puts 999999
    // last as long as line numbers stay below it.
    QList<ItemDiscountRow> out;
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
        QStringLiteral("select ITEM, SEQ, PERCENTUAL from ") + kind_.discountTable
            + QStringLiteral(" where PEDIDO = :P and PRODUTO = :Pr and COR = :C and ITEM in (:I, :Pend) "
                             "order by ITEM, SEQ"),
        {{QStringLiteral("P"), order}, {QStringLiteral("Pr"), productKey(product)},
         {QStringLiteral("C"), colourKey(colour)}, {QStringLiteral("I"), item > 0 ? item : kPending},
         {QStringLiteral("Pend"), kPending}});
    while (q.next())
        out << ItemDiscountRow{q.value(0).toInt(), q.value(1).toInt(), Money::fromVariant(q.value(2))};
    return out;
}

bool ItemDiscounts::hasPending(int order, const QString& product, const QString& colour) const
{
    // The keys are the ones addPendingIn stores, so an empty colour and "." find the same pending
    // rows.
    return Sql::scalar(dm_.db(kind_.headerDatabase),
                       QStringLiteral("select count(*) from ") + kind_.discountTable
                           + QStringLiteral(" where PEDIDO = :P and PRODUTO = :Pr and COR = :C and ITEM = :Pend"),
                       {{QStringLiteral("P"), order}, {QStringLiteral("Pr"), productKey(product)},
                        {QStringLiteral("C"), colourKey(colour)}, {QStringLiteral("Pend"), kPending}})
               .toInt()
        > 0;
}

int ItemDiscounts::addPending(int order, const QString& product, const QString& colour, Money percent)
{
    // Reading the highest SEQ and inserting the row share one transaction; without the commit the
    // new row would not be kept.
    TxGuard tx(dm_.db(kind_.headerDatabase));
    const int seq = addPendingIn(tx.db(), order, product, colour, percent);
    tx.commit();
    return seq;
}

int ItemDiscounts::addPendingIn(QSqlDatabase& db, int order, const QString& product, const QString& colour,
                                Money percent) const
{
    const QVariantMap key{{QStringLiteral("P"), order}, {QStringLiteral("Pr"), productKey(product)},
                          {QStringLiteral("C"), colourKey(colour)}};
    // The maximum runs over all ITEMs of this product and colour, not just the pending ones. If a
    // saved line holds SEQ 1 and 2, the next pending row gets 3; with no rows at all coalesce
    // gives 0 and the first gets 1. The number therefore orders the pending rows but need not
    // start at 1; attachIn renumbers them.
    const int seq = Sql::scalar(db,
                                QStringLiteral("select coalesce(max(SEQ), 0) from ") + kind_.discountTable
                                    + QStringLiteral(" where PEDIDO = :P and PRODUTO = :Pr and COR = :C"),
                                key)
                        .toInt()
        + 1;
    // The three key values are shared by both statements; the insert adds its own ITEM, SEQ and
    // percentage to a copy.
    QVariantMap row = key;
    row.insert(QStringLiteral("I"), kPending);
    row.insert(QStringLiteral("S"), seq);
    row.insert(QStringLiteral("Pc"), percent.toDouble());
    Sql::exec(db,
              QStringLiteral("insert into ") + kind_.discountTable
                  + QStringLiteral(" (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :Pr, :C, :S, :Pc)"),
              row);
    return seq;
}

// Deletes a row as chain returned it, whether it is already under a line or still pending, in a
// transaction of its own.
void ItemDiscounts::remove(int order, const QString& product, const QString& colour, const ItemDiscountRow& row)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    removeIn(tx.db(), order, product, colour, row);
    tx.commit();
}

void ItemDiscounts::removeIn(QSqlDatabase& db, int order, const QString& product, const QString& colour,
                             const ItemDiscountRow& row) const
{
    // The ITEM and SEQ come from the row itself, so a line's row and a pending row with the same
    // SEQ are told apart. The SEQ numbers of the remaining rows are not closed up, and the other
    // methods depend on their order, not on their being consecutive.
    Sql::exec(db,
              QStringLiteral("delete from ") + kind_.discountTable
                  + QStringLiteral(" where PEDIDO = :P and ITEM = :I and PRODUTO = :Pr and COR = :C and SEQ = :S"),
              {{QStringLiteral("P"), order}, {QStringLiteral("I"), row.item}, {QStringLiteral("Pr"), productKey(product)},
               {QStringLiteral("C"), colourKey(colour)}, {QStringLiteral("S"), row.seq}});
}

// Rows already moved under a line keep their ITEM and are untouched; this drops what was typed for
// a line that has not taken it.
void ItemDiscounts::removePending(int order, const QString& product, const QString& colour)
{
    Sql::exec(dm_.db(kind_.headerDatabase),
              QStringLiteral("delete from ") + kind_.discountTable
                  + QStringLiteral(" where PEDIDO = :P and ITEM = :Pend and PRODUTO = :Pr and COR = :C"),
              {{QStringLiteral("P"), order}, {QStringLiteral("Pend"), kPending}, {QStringLiteral("Pr"), productKey(product)},
               {QStringLiteral("C"), colourKey(colour)}});
}

// The typed list lives in the Local database, not on the kind's connection, so it is read here
// beforehand and handed to attachIn as a value.
QList<Money> ItemDiscounts::typedList() const
{
    QList<Money> out;
    for (const TypedDiscount& d : TypedDiscounts(dm_.db(DbId::Local)).list())
        out << Money::fromDouble(d.percent);
    return out;
}

// The blank after each "%" stays after the last one too, and an empty list gives an empty text.
// Code that compares this text must allow for that trailing blank.
QString ItemDiscounts::text(const QList<Money>& percents)
{
    QString out;
    for (const Money& p : percents)
        out += OrderArith::shortText(p) + QStringLiteral("% ");
    return out;
}

namespace {
// Expects product and colour already turned into their keys; passing the raw texts would miss rows
// stored under "*".
QList<Money> pendingRows(QSqlDatabase db, const QString& table, int order, const QString& product, const QString& colour)
{
    QList<Money> out;
    QSqlQuery q = Sql::exec(db,
        QStringLiteral("select PERCENTUAL from ") + table
            + QStringLiteral(" where PEDIDO = :P and PRODUTO = :Pr and COR = :C and ITEM = :Pend order by SEQ"),
        {{QStringLiteral("P"), order}, {QStringLiteral("Pr"), product}, {QStringLiteral("C"), colour},
         {QStringLiteral("Pend"), ItemDiscounts::kPending}});
    while (q.next())
        out << Money::fromVariant(q.value(0));
    return out;
}
} // namespace

QList<Money> ItemDiscounts::pending(int order, const QString& product, const QString& colour) const
{
    return pendingRows(dm_.db(kind_.headerDatabase), kind_.discountTable, order, productKey(product), colourKey(colour));
}

// Works in three steps whose order matters: copy the pending rows under the item, delete the
// originals unless they are shared, then use the typed list if the item still has no rows.
// Deleting first would leave nothing to copy.
void ItemDiscounts::attachIn(QSqlDatabase& db, int order, const QString& product, const QString& colour, int item,
                             const QList<Money>& typedList, const QString& sharedColour) const
{
    const QVariantMap key{{QStringLiteral("P"), order}, {QStringLiteral("Pr"), productKey(product)},
                          {QStringLiteral("C"), colourKey(colour)}};
    QVariantMap own = key;
    own.insert(QStringLiteral("I"), item);
    const QString ownTop = QStringLiteral("select coalesce(max(SEQ), 0) from ") + kind_.discountTable
        + QStringLiteral(" where PEDIDO = :P and ITEM = :I and PRODUTO = :Pr and COR = :C");
    // A shared colour changes two things: where the pending rows are read from, and that they are
    // left in place afterwards.
    const bool shared = !sharedColour.isEmpty();
    // the pending rows go under the item in one statement, numbered after its own in their order
    // (its highest SEQ read by the same statement)
    QVariantMap move = own;
    // Rows are read under this colour but written under the line's own, so one set pending under
    // "*" can serve a line in each colour of a list.
    move.insert(QStringLiteral("From"), shared ? colourKey(sharedColour) : colourKey(colour));
    move.insert(QStringLiteral("Pend"), kPending);
    // With SEQ 1 and 2 already under the item and pending rows at 3 and 6, LASTSEQ is 2 and the
    // pending rows become 3 and 4, closing the gap. The aggregate subquery yields one row even for
    // an item without rows, so the cross join still passes the pending rows and numbering then
    // starts at 1.
    const int moved = Sql::exec(db,
                                QStringLiteral("insert into ") + kind_.discountTable
                                    + QStringLiteral(" (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) select R.PEDIDO, :I, "
                                                     "R.PRODUTO, :C, B.LASTSEQ + row_number() over (order by R.SEQ), R.PERCENTUAL from ")
                                    + kind_.discountTable
                                    + QStringLiteral(" R cross join (select coalesce(max(SEQ), 0) LASTSEQ from ") + kind_.discountTable
                                    + QStringLiteral(" where PEDIDO = :P and ITEM = :I and PRODUTO = :Pr and COR = :C) B "
                                                     "where R.PEDIDO = :P and R.PRODUTO = :Pr and R.COR = :From and R.ITEM = :Pend"),
                                move)
                          .numRowsAffected();
    QVariantMap pend = key;
    pend.insert(QStringLiteral("Pend"), kPending);
    if (!shared)
        Sql::exec(db,
                  QStringLiteral("delete from ") + kind_.discountTable
                      + QStringLiteral(" where PEDIDO = :P and PRODUTO = :Pr and COR = :C and ITEM = :Pend"),
                  pend);
    // Rows were moved, so the line has a chain and the typed list must not be added on top of it.
    // A driver that cannot tell the count reports -1, and the check of the highest SEQ below then
    // decides.
    if (moved > 0)
        return;
    // Nothing was pending, but a line saved earlier may have rows of its own; these win over the
    // typed list. Past this check seq is 0, so the loop numbers from 1.
    int seq = Sql::scalar(db, ownTop, own).toInt();
    if (seq != 0)
        return;
    // a line without a chain of its own keeps the typed list as its chain
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("insert into ") + kind_.discountTable
                + QStringLiteral(" (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :Pr, :C, :S, :Pc)"));
    // A typed list of 10 and 5 is stored as SEQ 1 with 10 and SEQ 2 with 5. The statement is
    // prepared once and bound again for each percentage; an empty list writes nothing.
    for (const Money& p : typedList) {
        ins.bindValue(QStringLiteral(":P"), order);
        ins.bindValue(QStringLiteral(":I"), item);
        ins.bindValue(QStringLiteral(":Pr"), productKey(product));
        ins.bindValue(QStringLiteral(":C"), colourKey(colour));
        ins.bindValue(QStringLiteral(":S"), ++seq);
        ins.bindValue(QStringLiteral(":Pc"), p.toDouble());
        // The exception leaves the loop with earlier percentages already inserted, so the caller
        // must roll back rather than commit a partial chain.
        if (!ins.exec())
            throwDbError(QStringLiteral("Os descontos do item não foram gravados"), ins.lastError());
    }
}

// The line's rows are matched by ITEM alone, so rows stored under a product or colour the line had
// before go as well. Pending rows need the product and colour, which spares those typed for
// another product.
void ItemDiscounts::deleteLineRowsIn(QSqlDatabase& db, int order, int item, const QString& product,
                                     const QString& colour) const
{
    Sql::exec(db,
              QStringLiteral("delete from ") + kind_.discountTable
                  + QStringLiteral(" where PEDIDO = :P and (ITEM = :I or (ITEM = :Pend and PRODUTO = :Pr and COR = :C))"),
              {{QStringLiteral("P"), order}, {QStringLiteral("Pr"), productKey(product)},
               {QStringLiteral("C"), colourKey(colour)}, {QStringLiteral("I"), item},
               {QStringLiteral("Pend"), kPending}});
}
