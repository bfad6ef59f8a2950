/*
 * Keeps two lists of percentages for an order, the final discounts and the invoice discounts split
 * by TIPO, plus one share percentage in the order header. Tables and database come from kind_, so
 * the same code serves each kind of document. Methods ending in "In" work on the connection they
 * are given and leave the commit to the caller; their counterparts without it open the header
 * database themselves. Both ways of adding a row end in the same insert helper, so the
 * beforeInsert hook runs whichever is used.
 */
#include "orders/store/order_wide_discounts.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QLocale>

namespace owd {
// Reads by position: column 0 is the row's key (SEQ or ID) and column 1 the percentage, so both
// selects that feed it must keep that order. No rows gives an empty list.
QList<OrderWideDiscount> rows(QSqlQuery& q)
{
    QList<OrderWideDiscount> out;
    while (q.next())
        out.append({q.value(0).toInt(), Money::fromVariant(q.value(1))});
    return out;
}
}

QList<OrderWideDiscount> OrderWideDiscounts::finalList(int order) const
{
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase), QStringLiteral("select SEQ, PERCENTUAL from %1 where PEDIDO = :Pedido order by SEQ").arg(kind_.finalDiscountTable),
                            {{QStringLiteral("Pedido"), order}});
    return owd::rows(q);
}

// The optional hook gets the same connection and the key about to be used, before the row exists;
// if it throws, the insert is not reached.
void OrderWideDiscounts::insertFinal(QSqlDatabase& db, int order, int seq, Money percent) const
{
    if (beforeInsert)
        beforeInsert(db, seq);
    Sql::exec(db,
              QStringLiteral("insert into %1 (PEDIDO, SEQ, PERCENTUAL) values (:Pedido, :SEQ, :PERCENTUAL)")
                  .arg(kind_.finalDiscountTable),
              {{QStringLiteral("Pedido"), order}, {QStringLiteral("SEQ"), seq}, {QStringLiteral("PERCENTUAL"), percent.toVariant()}});
}

void OrderWideDiscounts::insertShare(QSqlDatabase& db, int order, int tipo, int id, Money percent) const
{
    if (beforeInsert)
        beforeInsert(db, id);
    Sql::exec(db,
              QStringLiteral("insert into %1 (ID, PEDIDO, TIPO, PERCENTUAL) values (:ID, :Pedido, :TIPO, :PERCENTUAL)")
                  .arg(kind_.invoiceDiscountTable),
              {{QStringLiteral("ID"), id}, {QStringLiteral("Pedido"), order}, {QStringLiteral("TIPO"), tipo},
               {QStringLiteral("PERCENTUAL"), percent.toVariant()}});
}

// The PEDIDO condition limits the key search to this order, so SEQ counts within one order and two
// orders may hold the same SEQ.
int OrderWideDiscounts::addFinal(int order, Money percent)
{
    return saveWithNextKey(
        dm_.db(kind_.headerDatabase), kind_.finalDiscountTable, QStringLiteral("SEQ"),
        [&](QSqlDatabase& db, int seq) { insertFinal(db, order, seq, percent); }, 50, QStringLiteral("PEDIDO = :Pedido"),
        {{QStringLiteral("Pedido"), order}});
}

int OrderWideDiscounts::addFinalIn(QSqlDatabase& db, int order, Money percent)
{
    // For an order without rows max(SEQ) is null, which toInt() turns into 0, so the first row
    // gets 1. With rows 1, 2 and 5 the next is 6: gaps are not filled.
    const int seq = Sql::scalar(db, QStringLiteral("select max(SEQ) from %1 where PEDIDO = :Pedido").arg(kind_.finalDiscountTable),
                                {{QStringLiteral("Pedido"), order}})
                        .toInt()
        + 1;
    insertFinal(db, order, seq, percent);
    return seq;
}

void OrderWideDiscounts::removeFinal(int order, int seq)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    removeFinalIn(tx.db(), order, seq);
    tx.commit();
}

// The remaining rows keep their SEQ; nothing is renumbered.
void OrderWideDiscounts::removeFinalIn(QSqlDatabase& db, int order, int seq)
{
    Sql::exec(db, QStringLiteral("delete from %1 where PEDIDO = :PEDIDO and SEQ = :SEQ").arg(kind_.finalDiscountTable),
              {{QStringLiteral("PEDIDO"), order}, {QStringLiteral("SEQ"), seq}});
}

QList<OrderWideDiscount> OrderWideDiscounts::shareList(int order, int tipo) const
{
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select ID, PERCENTUAL from %1 where PEDIDO = :Pedido and TIPO = :Tipo order by ID")
                                .arg(kind_.invoiceDiscountTable),
                            {{QStringLiteral("Pedido"), order}, {QStringLiteral("Tipo"), tipo}});
    return owd::rows(q);
}

int OrderWideDiscounts::addShare(int order, int tipo, Money percent)
{
    return saveWithNextKey(dm_.db(kind_.headerDatabase), kind_.invoiceDiscountTable, QStringLiteral("ID"),
                           [&](QSqlDatabase& db, int id) { insertShare(db, order, tipo, id, percent); });
}

int OrderWideDiscounts::addShareIn(QSqlDatabase& db, int order, int tipo, Money percent)
{
    // ID is numbered over the whole table, unlike SEQ, so there is no PEDIDO condition here and
    // one order's IDs may have gaps.
    const int id = Sql::scalar(db, QStringLiteral("select max(ID) from %1").arg(kind_.invoiceDiscountTable)).toInt() + 1;
    insertShare(db, order, tipo, id, percent);
    return id;
}

void OrderWideDiscounts::removeShare(int order, int id)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    removeShareIn(tx.db(), order, id);
    tx.commit();
}

void OrderWideDiscounts::removeShareIn(QSqlDatabase& db, int order, int id)
{
    // PEDIDO is matched as well as ID, so an ID that belongs to another order deletes nothing.
    Sql::exec(db, QStringLiteral("delete from %1 where PEDIDO = :PEDIDO and ID = :ID").arg(kind_.invoiceDiscountTable),
              {{QStringLiteral("PEDIDO"), order}, {QStringLiteral("ID"), id}});
}

Money OrderWideDiscounts::share(int order) const
{
    const QVariant v = Sql::scalar(dm_.db(kind_.headerDatabase), QStringLiteral("select PERNFPF from %1 where PEDIDO = :Pedido").arg(kind_.headerTable),
                                   {{QStringLiteral("Pedido"), order}});
    const Money m = Money::fromVariant(v);
    // A stored value above 100 is read as zero; exactly 100 is kept.
    return m > Money::fromInt(100) ? Money() : m;
}

bool OrderWideDiscounts::storeShare(int order, Money share)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    const bool stored = storeShareIn(tx.db(), order, share);
    // Also reached when the share was refused; nothing was written then, and the caller learns it
    // from the returned false.
    tx.commit();
    return stored;
}

bool OrderWideDiscounts::storeShareIn(QSqlDatabase& db, int order, Money share)
{
    // Refused before any statement runs, so the header keeps its former share.
    if (share > Money::fromInt(100))
        return false;
    Sql::exec(db, QStringLiteral("update %1 set PERNFPF = :PerNfPF where PEDIDO = :PEDIDO").arg(kind_.headerTable),
              {{QStringLiteral("PerNfPF"), share.toVariant()}, {QStringLiteral("PEDIDO"), order}});
    return true;
}

// The two captions are complementary: the second shows 100 minus the share. With two decimals, a
// share of 5 gives "D.M.05,00%  pd" and "D.M.95,00%  pf".
QPair<QString, QString> OrderWideDiscounts::shareCaptions(Money share, int decimals)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto fmt = [&](Money m) {
        QString s = br.toString(m.toDouble(), 'f', decimals);
        // Length of the part before the decimal comma; with no decimals there is no comma to find,
        // so the whole text counts. "5,00" has length 1 and gets one leading zero, while "100,00"
        // stays as it is.
        const int intLen = decimals > 0 ? s.indexOf(br.decimalPoint()) : s.size();
        if (intLen >= 0 && intLen < 2)
            s.prepend(QString(2 - intLen, u'0'));
        return s;
    };
    return {QStringLiteral("D.M.") + fmt(share) + QStringLiteral("%  pd"),
            QStringLiteral("D.M.") + fmt(Money::fromInt(100) - share) + QStringLiteral("%  pf")};
}
