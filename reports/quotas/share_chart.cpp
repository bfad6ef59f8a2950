/*
 * Turns the orders in CAPPED into chart figures. shareRun and sellerPeriods fetch counts of equal
 * orders, sum them into the run's total and pass both to addBars, which makes one bar per company
 * or seller; yearRun instead lets the database sum by month. Orders are read from one connection
 * and names from another, and the names only once a bar needs them. The statements issued are
 * counted along the way for the caller.
 */
#include "reports/quotas/share_chart.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/report/display_format.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace reports::quotas {

QString titleAmount(Money v) { return report::formatNumber(v, QStringLiteral("##,###,###,##0.00")); }

namespace {

QHash<int, QString> registryNames(TDMTab& dm, ShareGroup group)
{
    QHash<int, QString> names;
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), group == ShareGroup::Company ? QStringLiteral("select CODIGO, NOME from REPRES")
                                                                                 : QStringLiteral("select CODIGO, NOME from VENDEDOR"));
    while (q.next())
        names.insert(q.value(0).toInt(), q.value(1).toString());
    return names;
}

// Orders of one code and one value: their shares are equal.
struct EqualOrders {
    int code = 0;
    Money value;
    qint64 count = 0;
};

// The bars of `orders` whose sum is `run.total`: each order's share of it in floating point,
// rounded only where it is shown; the names asked for only where there is a bar.
void addBars(ShareRun& run, const std::vector<EqualOrders>& orders, ShareGroup group,
             const std::function<const QHash<int, QString>&()>& namesOf)
{
    // a share past what a figure holds comes of a total next to nothing (orders that cancel
    // out) and tells nothing: the bar shows none
    constexpr double kMostShare = 1e14;
    // The map is ordered by code, and the bars leave this function in that order.
    std::map<int, ShareBar> bars;
    QSet<int> beyond;
    const double total = run.total.toDouble();
    for (const EqualOrders& o : orders) {
        ShareBar& b = bars[o.code];
        b.code = o.code;
        // The money total is kept even for a code whose share is dropped below.
        b.total += o.value * o.count;
        // Orders of 100 and -100 total 0: their bars remain with share 0, and nothing is divided
        // by zero.
        if (total == 0)
            continue;
        // With a total of 400, three orders of 100 have a share of 25 apiece and add 75 to their
        // bar.
        const double share = o.value.toDouble() * 100.0 / total;
        if (std::abs(share) > kMostShare)
            beyond.insert(o.code);
        else
            b.share += share * double(o.count);
    }
    // Cleared only after the loop, since a later order of the same code may still have added an
    // ordinary share to the bar.
    for (const int code : beyond)
        bars[code].share = 0;
    if (bars.empty())
        return;
    const QHash<int, QString>& names = namesOf();
    for (auto& [code, b] : bars) {
        // A missing seller reads as code 0, because a NULL converts to 0, and gets the fixed
        // label. Other codes not in the registry get an empty name.
        b.name = group == ShareGroup::Seller && code == 0 ? kNoSeller : names.value(code).left(40);
        run.bars << b;
    }
}

} // namespace

ShareRun shareRun(TDMTab& dm, ShareGroup group, const QDate& from, const QDate& to, const ShareFilters& f)
{
    // A column name cannot be a bound parameter, so it is put into the text from these two
    // constants; the dates and filter codes are bound.
    const QString key = group == ShareGroup::Company ? QStringLiteral("CODIGOFORNECEDOR") : QStringLiteral("CODIGOVENDEDOR");
    // orders of equal value share one rounded share: the engine counts them, so a period of
    // repeated values is not fetched order by order
    QString sql = QStringLiteral("select %1, VALORPEDIDO, count(*) from CAPPED where DATAPEDIDO between :De and :Ate").arg(key);
    QVariantMap p{{QStringLiteral(":De"), from}, {QStringLiteral(":Ate"), to}};
    if (f.company) {
        sql += QStringLiteral(" and CODIGOFORNECEDOR = :Rep");
        p.insert(QStringLiteral(":Rep"), f.company);
    }
    if (f.customer) {
        sql += QStringLiteral(" and CODIGOCLIENTE = :Cli");
        p.insert(QStringLiteral(":Cli"), f.customer);
    }
    if (f.seller) {
        sql += QStringLiteral(" and CODIGOVENDEDOR = :Ven");
        p.insert(QStringLiteral(":Ven"), f.seller);
    }
    sql += QStringLiteral(" group by 1, 2");
    ShareRun run;
    std::vector<EqualOrders> orders;
    {
        // The total has to be complete before addBars divides by it, so the rows are collected
        // first. The block also ends this query before the names are read.
        QSqlQuery q = Sql::exec(dm.KalmetQuib(), sql, p);
        ++run.statements;
        while (q.next()) {
            const EqualOrders o{q.value(0).toInt(), Money::fromVariant(q.value(1)), q.value(2).toLongLong()};
            orders.push_back(o);
            run.total += o.value * o.count;
        }
    }
    // Declared outside the callback because addBars goes on using the reference the callback
    // returns.
    QHash<int, QString> names;
    addBars(run, orders, group, [&]() -> const QHash<int, QString>& {
        names = registryNames(dm, group);
        ++run.statements;
        return names;
    });
    return run;
}

YearBars yearRun(TDMTab& dm, int year, int company)
{
    YearBars y;
    y.year = year;
    QString sql = QStringLiteral("select extract(month from DATAPEDIDO), %1 from CAPPED where DATAPEDIDO between :De and :Ate")
                      .arg(exactSum(QStringLiteral("VALORPEDIDO")));
    QVariantMap p{{QStringLiteral(":De"), QDate(year, 1, 1)}, {QStringLiteral(":Ate"), QDate(year, 12, 31)}};
    if (company) {
        sql += QStringLiteral(" and CODIGOFORNECEDOR = :Rep");
        p.insert(QStringLiteral(":Rep"), company);
    }
    QSqlQuery q = Sql::exec(dm.KalmetQuib(), sql + QStringLiteral(" group by 1"), p);
    ++y.statements;
    while (q.next()) {
        const int m = q.value(0).toInt();
        // March lands in months[2]. A month without orders has no row and keeps its zero.
        if (m >= 1 && m <= 12)
            y.months[m - 1] = Money::fromVariant(q.value(1));
    }
    for (const Money& m : y.months)
        y.total += m;
    return y;
}

} // namespace reports::quotas

namespace reports::quotas {

SellerPeriods sellerPeriods(TDMTab& dm, const QDate& from, const QDate& to, int company, const QList<int>& daysBack)
{
    SellerPeriods out;
    QDate first, last;
    qint64 days = 0;
    for (int back : daysBack) {
        SellerPeriods::Period p;
        p.from = from.addDays(-back);
        p.to = to.addDays(-back);
        p.fromText = p.from.toString(QStringLiteral("dd/MM/yyyy"));
        p.toText = p.to.toString(QStringLiteral("dd/MM/yyyy"));
        first = first.isValid() ? std::min(first, p.from) : p.from;
        last = last.isValid() ? std::max(last, p.to) : p.to;
        // Both end days count, hence the + 1, and a reversed range adds 0. Example: 1 to 30 June
        // and the same moved back 30 days, 2 to 31 May, add up to 60 days; their span is also 60,
        // not more, so one read serves both. For 1 to 10 June the span is 40 days against 20, and
        // the periods are read apart.
        days += std::max<qint64>(0, p.from.daysTo(p.to) + 1);
        out.periods << p;
    }
    ShareFilters f;
    f.company = company;
    // periods that overlap are read once over their span and each summed from it; apart, each alone
    if (out.periods.size() < 2 || !from.isValid() || !to.isValid() || first.daysTo(last) + 1 > days) {
        for (SellerPeriods::Period& p : out.periods)
            p.run = shareRun(dm, ShareGroup::Seller, p.from, p.to, f);
        return out;
    }
    QString sql = QStringLiteral("select DATAPEDIDO, CODIGOVENDEDOR, VALORPEDIDO, count(*) from CAPPED where DATAPEDIDO between :De and :Ate");
    QVariantMap params{{QStringLiteral(":De"), first}, {QStringLiteral(":Ate"), last}};
    if (company) {
        sql += QStringLiteral(" and CODIGOFORNECEDOR = :Rep");
        params.insert(QStringLiteral(":Rep"), company);
    }
    // The day is part of the grouping so that the rows can be dealt out to the periods afterwards.
    sql += QStringLiteral(" group by 1, 2, 3");
    struct Order {
        QDate day;
        EqualOrders equal;
    };
    std::vector<Order> orders;
    {
        QSqlQuery q = Sql::exec(dm.KalmetQuib(), sql, params);
        while (q.next())
            orders.push_back({q.value(0).toDate(), {q.value(1).toInt(), Money::fromVariant(q.value(2)), q.value(3).toLongLong()}});
    }
    int statements = 1;
    QHash<int, QString> names;
    bool named = false;
    for (SellerPeriods::Period& p : out.periods) {
        std::vector<EqualOrders> inPeriod;
        for (const Order& o : orders)
            if (o.day >= p.from && o.day <= p.to) {
                // An order on a day shared by two periods goes into both, and counts in the total
                // of both.
                inPeriod.push_back(o.equal);
                p.run.total += o.equal.value * o.equal.count;
            }
        addBars(p.run, inPeriod, ShareGroup::Seller, [&]() -> const QHash<int, QString>& {
            // The first period with a bar fetches the names and later ones reuse them, so the
            // whole run costs two statements at most.
            if (!named) {
                names = registryNames(dm, ShareGroup::Seller);
                named = true;
                ++statements;
            }
            return names;
        });
    }
    // The count belongs to the run as a whole; the other periods keep 0 so that adding them up
    // does not count the shared reads again.
    out.periods.first().run.statements = statements;
    return out;
}

} // namespace reports::quotas
