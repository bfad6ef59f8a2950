#include "reports/quotas/share_chart.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "platform/report/display_format.h"

#include <QHash>
#include <QSqlQuery>
#include <map>
#include <stdexcept>

namespace reports::quotas {

QString titleAmount(Money v) { return report::formatNumber(v, QStringLiteral("##,###,###,##0.00")); }

ShareRun shareRun(TDMTab& dm, ShareGroup group, const QDate& from, const QDate& to, const ShareFilters& f)
{
    const QString key = group == ShareGroup::Company ? QStringLiteral("CODIGOFORNECEDOR") : QStringLiteral("CODIGOVENDEDOR");
    QString sql = QStringLiteral("select %1, VALORPEDIDO from CAPPED where DATAPEDIDO between :De and :Ate").arg(key);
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
    ShareRun run;
    std::vector<std::pair<int, Money>> orders;
    {
        QSqlQuery q = Sql::exec(dm.KalmetQuib(), sql, p);
        ++run.statements;
        while (q.next()) {
            const Money v = Money::fromVariant(q.value(1));
            orders.emplace_back(q.value(0).toInt(), v);
            run.total += v;
        }
    }
    std::map<int, ShareBar> bars;
    for (const auto& [code, value] : orders) {
        ShareBar& b = bars[code];
        b.code = code;
        b.total += value;
        try {
            b.share += PostingNumbers::productQuotient(value, Money::fromInt(100), run.total).value_or(Money());
        } catch (const std::overflow_error&) {
        }
    }
    if (!bars.empty()) {
        QHash<int, QString> names;
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(),
                                group == ShareGroup::Company ? QStringLiteral("select CODIGO, NOME from REPRES")
                                                             : QStringLiteral("select CODIGO, NOME from VENDEDOR"));
        ++run.statements;
        while (q.next())
            names.insert(q.value(0).toInt(), q.value(1).toString());
        for (auto& [code, b] : bars) {
            b.name = group == ShareGroup::Seller && code == 0 ? kNoSeller : names.value(code).left(40);
            run.bars << b;
        }
    }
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
    ShareFilters f;
    f.company = company;
    for (int back : daysBack) {
        SellerPeriods::Period p;
        p.from = from.addDays(-back);
        p.to = to.addDays(-back);
        p.fromText = p.from.toString(QStringLiteral("dd/MM/yyyy"));
        p.toText = p.to.toString(QStringLiteral("dd/MM/yyyy"));
        p.run = shareRun(dm, ShareGroup::Seller, p.from, p.to, f);
        out.periods << p;
    }
    return out;
}

} // namespace reports::quotas
