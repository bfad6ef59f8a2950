/*
 * Matches a company's policy rows in the transfer database against an order's value to choose
 * payment conditions and class discounts. finalConditions builds on paymentConditions and falls
 * back to companyConditions. applyClassDiscounts loads the stored items, has classDiscounts work
 * out the percentages and writes them back. Nothing is cached here, so each call queries again.
 */
#include "orders/store/sales_policy.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"

#include <QSet>

#include <algorithm>

bool PaymentConditionChoice::accepts(const QString& condition) const
{
    // The lists are trimmed when filled, so trimming here keeps padding from causing a mismatch;
    // letter case still counts. A restricted choice with an empty list refuses everything.
    return !restricted || list.contains(condition.trimmed());
}

PaymentConditionChoice SalesPolicy::paymentConditions(int company, Money value) const
{
    PaymentConditionChoice out;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select VALINI, VALFIN, CONPAG from POLVENCONPAG where CODREP = :CodRep order by ID"),
                            {{QStringLiteral("CodRep"), company}});
    while (q.next()) {
        out.restricted = true;
        const Money lo = Money::fromVariant(q.value(0));
        const Money hi = Money::fromVariant(q.value(1));
        // The lower bound is exclusive: with bands 0 to 100 and 100 to 200, a value of 100 fits
        // only the first, and a value of 0 fits neither.
        if (lo < value && value <= hi)
            out.list << q.value(2).toString().trimmed();
    }
    return out;
}

PaymentConditionChoice SalesPolicy::finalConditions(int company, Money value) const
{
    PaymentConditionChoice out = paymentConditions(company, value);
    // Tests the flag, not the list, so a company whose policy rows all miss the value gets an
    // empty list instead of the fallback.
    if (out.restricted)
        return out;
    out.list << companyConditions(company);
    return out;
}

QStringList SalesPolicy::companyConditions(int company) const
{
    QStringList out;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select DESCRICAO from CONPGT where REP = :Rep order by CODIGO"),
                            {{QStringLiteral("Rep"), company}});
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

bool SalesPolicy::hasClassRules(int company) const
{
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select count(*) from POLVEN where CODREP = :CodRep"),
                       {{QStringLiteral("CodRep"), company}})
               .toInt()
        > 0;
}

SalesPolicy::ClassOutcome SalesPolicy::applyClassDiscounts(int order, int company) const
{
    QList<ClassLine> lines;
    {
        QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                                QStringLiteral("select CLASSE, VALORDIGITADO, QTDTOTAL from %1 where PEDIDO = :Pedido order by CLASSE").arg(kind_.itemTable),
                                {{QStringLiteral("Pedido"), order}});
        while (q.next())
            lines << ClassLine{q.value(0).toInt(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2))};
    }
    const ClassOutcome out = classDiscounts(company, lines);
    TxGuard tx(dm_.db(kind_.headerDatabase));
    // Class 0 has no entry in the map, so its items keep the PERCDES they had.
    for (auto it = out.discount.cbegin(); it != out.discount.cend(); ++it)
        Sql::exec(tx.db(), QStringLiteral("update %1 set PERCDES = :PercDes where PEDIDO = :Pedido and CLASSE = :Classe").arg(kind_.itemTable),
                  {{QStringLiteral("PercDes"), it.value().toVariant()}, {QStringLiteral("Pedido"), order},
                   {QStringLiteral("Classe"), it.key()}});
    tx.commit();
    return out;
}

SalesPolicy::ClassOutcome SalesPolicy::classDiscounts(int company, const QList<ClassLine>& lines) const
{
    ClassOutcome out;
    QList<int> classes;
    for (const ClassLine& l : lines) {
        // Class 0 lines still count towards the value: 2 at 10 in class 0 and 4 at 5 in class 3
        // give 40, and only class 3 is looked up.
        out.orderValue = OrderArith::sum(out.orderValue, OrderArith::product(l.typed, l.quantity));
        if (l.classe != 0 && !classes.contains(l.classe))
            classes << l.classe;
    }
    std::sort(classes.begin(), classes.end());
    for (int cls : classes) {
        QSqlQuery r = Sql::exec(dm_.db(DbId::Trans),
                                QStringLiteral("select VALINI, VALFIN, PER from POLVEN where CODREP = :CodRep and CODCLA = :CodCla order by ID"),
                                {{QStringLiteral("CodRep"), company}, {QStringLiteral("CodCla"), cls}});
        Money per;
        while (r.next()) {
            const Money lo = Money::fromVariant(r.value(0));
            const Money hi = Money::fromVariant(r.value(1));
            // Both bounds are inclusive here, unlike the payment conditions, so where two bands
            // meet the lower ID wins.
            if (lo <= out.orderValue && out.orderValue <= hi) {
                per = Money::fromVariant(r.value(2));
                break;
            }
        }
        // Inserted even without a match, so that a recalculation overwrites a discount the order
        // no longer earns.
        out.discount.insert(cls, per);
    }
    return out;
}
