/*
 * Works out a seller's commission percentage in two separate steps. read() collects what each
 * source holds into Facts, and resolve() walks one of the four fixed chains over those facts
 * without touching the database. One set of facts can therefore be resolved by several chains. A
 * source keeps "no row" (found is false) apart from "row with an empty percentage", and the
 * chain's EmptyPercent decides what the latter means.
 */
#include "finance/seller_rate.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SellerRate {

const Chain& panelEntry()
{
    // An order at 5 gives 5 and closes both later groups. An order at 0 with a company rate of 3
    // and a rate of 2 for any company gives 2, as later sources in a group win.
    static const Chain c{{{Gate::Always, {Source::Order}},
                          {Gate::WhileZero, {Source::CompanySeller, Source::CustomerAnyCompany, Source::CustomerCompany}},
                          {Gate::WhileZero, {Source::Seller}}},
                         EmptyPercent::Zero};
    return c;
}

const Chain& sellerField()
{
    // The order's percentage survives only when no rate row is found: order 5 with a company rate
    // of 3 gives 3.
    static const Chain c{{{Gate::Always, {Source::Order, Source::CompanySeller, Source::CustomerAnyCompany, Source::CustomerCompany}},
                          {Gate::WhileZero, {Source::Seller}}},
                         EmptyPercent::Zero};
    return c;
}

const Chain& posting()
{
    // An empty percentage passes on but a stored 0 counts: general 2, company 3 and an empty order
    // give 3, while an order holding 0 gives 0.
    static const Chain c{{{Gate::Always, {Source::Seller, Source::CompanySeller, Source::CustomerCompany, Source::Order}}},
                         EmptyPercent::Skips};
    return c;
}

const Chain& settlement()
{
    // Each source needs a group of its own, since the gate is judged between groups only; in one
    // shared group the last value would win instead of the first.
    static const Chain c{{{Gate::WhileNotFound, {Source::Order}},
                          {Gate::WhileNotFound, {Source::CustomerCompany}},
                          {Gate::WhileNotFound, {Source::CompanySeller}},
                          {Gate::WhileNotFound, {Source::Seller}}},
                         EmptyPercent::Skips};
    return c;
}

const Fact& Facts::of(Source s) const
{
    switch (s) {
    case Source::Order: return order;
    case Source::CompanySeller: return companySeller;
    case Source::CustomerAnyCompany: return customerAnyCompany;
    case Source::CustomerCompany: return customerCompany;
    case Source::Seller: return seller;
    }
    return order;
}

Money resolve(const Chain& chain, const Facts& facts)
{
    Money value;
    bool any = false;
    for (const Group& g : chain.groups) {
        // Judged once on entering the group. Sources inside it go on replacing each other even
        // after the value stops being 0.
        if ((g.gate == Gate::WhileZero && !value.isZero()) || (g.gate == Gate::WhileNotFound && any))
            continue;
        for (Source s : g.sources) {
            const Fact& f = facts.of(s);
            if (!f.found)
                continue;
            if (!f.percent && chain.empty == EmptyPercent::Skips)
                continue;
            // An empty percentage gets this far only under EmptyPercent::Zero, where it overwrites
            // an earlier rate with 0 and can so reopen a following WhileZero group.
            value = f.percent.value_or(Money());
            any = true;
        }
    }
    return value;
}

int releaseFlag(const Facts& facts)
{
    int flag = 0;
    // A row that is found but has an empty flag still sets 0, so a company flag of 1 followed by a
    // customer row without a flag ends as 0.
    if (facts.companySeller.found)
        flag = facts.companySeller.concom.value_or(0);
    if (facts.customerCompany.found)
        flag = facts.customerCompany.concom.value_or(0);
    return flag;
}

namespace {

Fact rateRow(const QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    Fact f;
    QSqlQuery q = Sql::exec(db, sql, params);
    if (q.next()) {
        f.found = true;
        if (!q.value(0).isNull())
            f.percent = Money::fromVariant(q.value(0));
        // The order's query selects a single column, so the second is read only when there is one.
        if (q.record().count() > 1 && !q.value(1).isNull())
            f.concom = q.value(1).toInt();
    }
    return f;
}

} // namespace

Facts read(TDMTab& dm, const Keys& k)
{
    Facts f;
    const QSqlDatabase main = dm.db(DbId::Main);
    // Lives until the function returns, spanning the reads on both databases.
    const ReadGuard reads({main, dm.db(DbId::Trans)});
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    // The outer optional says the caller has already read the column, the inner one whether it
    // held a value. An empty inner value still marks the order as found.
    if (k.orderPercent) {
        f.order.found = true;
        f.order.percent = *k.orderPercent;
    } else {
        f.order = rateRow(main, QStringLiteral("select PERCOMVEN from %1 where %2 = :Pedido").arg(kind.headerTable, kind.numberColumn),
                          {{QStringLiteral(":Pedido"), k.order}});
    }
    f.companySeller = rateRow(main, QStringLiteral("select PERCOM, CONCOM from VENREPCOM where CODREP = :Rep and CODVEN = :Ven"),
                              {{QStringLiteral(":Rep"), k.company}, {QStringLiteral(":Ven"), k.seller}});
    // the customer's rows for any company (0) and for this one, in one read (one row each at most)
    QSqlQuery cli = Sql::exec(main,
                              QStringLiteral("select CODREP, PERCOM, CONCOM from VENREPCLI where CODVEN = :Ven and CODCLI = :Cli "
                                             "and CODREP in (0, :Rep)"),
                              {{QStringLiteral(":Ven"), k.seller}, {QStringLiteral(":Cli"), k.customer},
                               {QStringLiteral(":Rep"), k.company}});
    while (cli.next()) {
        Fact row;
        row.found = true;
        if (!cli.value(1).isNull())
            row.percent = Money::fromVariant(cli.value(1));
        if (!cli.value(2).isNull())
            row.concom = cli.value(2).toInt();
        const int rep = cli.value(0).toInt();
        // Two separate tests, not an either-or: when the company key is 0, the same row serves as
        // both facts.
        if (rep == 0)
            f.customerAnyCompany = row;
        if (rep == k.company)
            f.customerCompany = row;
    }
    f.seller = rateRow(dm.db(DbId::Trans), QStringLiteral("select COMISSAO, CONCOM from VENDEDOR where CODIGO = :Ven"),
                       {{QStringLiteral(":Ven"), k.seller}});
    // The general flag moves to its own field and is cleared from the fact, leaving concom to the
    // rate rows.
    f.sellerConCom = f.seller.concom.value_or(0);
    f.seller.concom.reset();
    return f;
}

} // namespace SellerRate
