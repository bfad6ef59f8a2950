/*
 * Works out the figures for the quota charts and the month's order total. A chart call reads quota
 * rows from COTREA and hands them to QuotaRealisation, which sums the orders, stores the results
 * in those rows and returns them in row order; one bar per month or company is then kept.
 * Computing a chart therefore also writes to the database. The month total goes its own way: it
 * reads order headers directly and writes nothing.
 */
#include "reports/quotas/quota_charts.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QSqlQuery>

namespace reports::quotas {

namespace {

// `company` is a ready condition, so a placeholder in it, such as :Rep, has to be put into p by
// the caller. Only DATAINICIAL is tested: a row that starts in the range counts even if it ends
// after it.
QString yearOrMonthWhere(const QString& company, const QuotaChartOptions& o, QVariantMap& p, const QDate& from, const QDate& to)
{
    QString where = QStringLiteral(" where ") + company + QStringLiteral(" and DATAINICIAL between :De and :Ate");
    p.insert(QStringLiteral(":De"), from);
    p.insert(QStringLiteral(":Ate"), to);
    if (!o.collection.isEmpty()) {
        where += QStringLiteral(" and COLECAO = :Col");
        p.insert(QStringLiteral(":Col"), o.collection);
    }
    return where;
}

Money notBelowZero(Money m) { return m < Money() ? Money() : m; }

// The fields left at their defaults (sentOnly, seller, withoutTaxes) are ones the two chart
// variants do not use.
QuotaOptions realisationOf(QuotaVariant v, int company, const QuotaChartOptions& o)
{
    QuotaOptions q;
    q.variant = v;
    q.company = company;
    q.collection = o.collection;
    q.semIpi = o.semIpi;
    q.semSt = o.semSt;
    return q;
}

} // namespace

QuotaChart QuotaCharts::ChartCompanyYear(int company, const QuotaChartOptions& o)
{
    QuotaRealisation r(dm_);
    QVariantMap p{{QStringLiteral(":Rep"), company}};
    const int year = o.today.year();
    // rows takes p by reference and runs once its arguments are built, so it sees the :De, :Ate
    // and :Col that yearOrMonthWhere adds in the same call.
    const auto rows = r.rows(QStringLiteral("COTREA"),
                             yearOrMonthWhere(QStringLiteral("REPRES = :Rep"), o, p, QDate(year, 1, 1), QDate(year, 12, 31)), p);
    const auto done = r.realise(QStringLiteral("COTREA"), rows, realisationOf(QuotaVariant::ChartCompanyYear, company, o));
    statements_ += r.statements();

    // a bar per month, from its first row; the shortfall of the current month
    QuotaChart c;
    QSet<int> months;
    for (int i = 0; i < rows.size(); ++i) {
        const int m = rows.at(i).dataInicial.month();
        // Two rows starting in March, say for two collections, give one bar with the first row's
        // figures; the second has still been realised and stored.
        if (months.contains(m))
            continue;
        months.insert(m);
        c.bars << QuotaBar{m, kQuotaMonths.value(m - 1), rows.at(i).cotaValor, done.at(i).perQtd, done.at(i).perVal};
        if (m == o.today.month()) {
            // A quota of 1000 with 1200 done gives -200, kept as 0; without a row for the current
            // month both shortfalls stay 0.
            c.valFal = notBelowZero(rows.at(i).cotaValor - done.at(i).val);
            c.qtdFal = notBelowZero(rows.at(i).cotaQtd - done.at(i).qtd);
        }
    }
    std::sort(c.bars.begin(), c.bars.end(), [](const QuotaBar& a, const QuotaBar& b) { return a.mes < b.mes; });
    return c;
}

QuotaChart QuotaCharts::ChartAllCompaniesMonth(const QuotaChartOptions& o)
{
    QuotaRealisation r(dm_);
    QVariantMap p;
    const QDate first(o.today.year(), o.today.month(), 1);
    const QString where = yearOrMonthWhere(QStringLiteral("REPRES > 0"), o, p, first, first.addDays(first.daysInMonth() - 1));
    // the sequence of each row by company, and each company's first
    const auto byCompany = r.rows(QStringLiteral("COTREA"), where, p, QStringLiteral("REPRES, ID"));
    // Positions count rows, not companies: rows of companies 5, 5, 9 put company 5 at 1 and
    // company 9 at 3.
    QHash<int, int> firstSeq;
    for (int i = 0; i < byCompany.size(); ++i)
        if (!firstSeq.contains(byCompany.at(i).repres))
            firstSeq.insert(byCompany.at(i).repres, i + 1);
    QHash<int, QString> names;
    if (!firstSeq.isEmpty()) {
        QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select CODIGO, NOME from REPRES"));
        ++statements_;
        while (q.next())
            names.insert(q.value(0).toInt(), q.value(1).toString());
    }

    const auto rows = r.rows(QStringLiteral("COTREA"), where, p);
    const auto done = r.realise(QStringLiteral("COTREA"), rows, realisationOf(QuotaVariant::ChartAllCompaniesMonth, 0, o));
    statements_ += r.statements();

    QuotaChart c;
    QSet<int> seqs;
    for (int i = 0; i < rows.size(); ++i) {
        const int seq = firstSeq.value(rows.at(i).repres);
        if (seqs.contains(seq))
            continue;
        seqs.insert(seq);
        // A code missing from REPRES still gets a bar, and the cut to three letters leaves "B.O"
        // as its label.
        const QString name = names.contains(rows.at(i).repres) ? names.value(rows.at(i).repres) : QStringLiteral("B.O.");
        c.bars << QuotaBar{seq, name.left(3), rows.at(i).cotaValor, done.at(i).perQtd, done.at(i).perVal};
    }
    std::sort(c.bars.begin(), c.bars.end(), [](const QuotaBar& a, const QuotaBar& b) { return a.mes < b.mes; });
    return c;
}

QuotaCharts::MonthTotal QuotaCharts::ShowMonthTotal(const QuotaChartOptions& o)
{
    const QDate first(o.today.year(), o.today.month(), 1);
    // Unlike the realisation, this sum has no test on BORDERO and ignores the chosen collection.
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                            QStringLiteral("select QTDTOTAL, VALORPEDIDO, TOTIPI, TOTSUBTRI from CAPPED where DATAPEDIDO between :De and :Ate"),
                            {{QStringLiteral(":De"), first}, {QStringLiteral(":Ate"), first.addDays(first.daysInMonth() - 1)}});
    ++statements_;
    MonthTotal t;
    while (q.next()) {
        // Each order is rounded before it is added: 2.5 and 2.5 make 6, not 5.
        t.qtd += Money::fromVariant(q.value(0)).rounded(0, Money::Rounding::HalfAwayFromZero);
        t.value += Money::fromVariant(q.value(1));
        if (o.semIpi)
            t.value -= Money::fromVariant(q.value(2));
        if (o.semSt)
            t.value -= Money::fromVariant(q.value(3));
    }
    return t;
}

} // namespace reports::quotas

QVariant reports::quotas::companyName(TDMTab& dm, int code)
{
    return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from REPRES where CODIGO = :C"), {{QStringLiteral(":C"), code}});
}
