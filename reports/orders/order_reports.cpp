/*
 * Builds the pieces that the order reports share: filter buttons, SQL conditions with their bound
 * values, the company lookup and small formatters. The condition functions append to one
 * Conditions, the text to `where` and the value to `params` under the name used in that text, so a
 * report calls those it needs in turn and then splices sql() into its statement. That statement
 * must name the order header `c`, and the customer `cl` where a customer group may be chosen.
 */
#include "reports/orders/order_reports.h"

#include "reports/frame/report_run.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be expanded inside one.
static void initOrderReportTemplates() { Q_INIT_RESOURCE(order_reports); }

namespace reports::orderReports {

FilterSpec companyFilter()
{
    return FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                          QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR");
}

FilterSpec customerFilter()
{
    return FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                          QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR");
}

FilterSpec sellerFilter()
{
    return FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                          QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR");
}

void orderDate(const ReportRequest& q, Conditions& c)
{
    c.where << QStringLiteral("c.DATAPEDIDO between :Ini and :Fin");
    c.params.insert(QStringLiteral(":Ini"), q.from);
    c.params.insert(QStringLiteral(":Fin"), q.to);
}

void filters(const ReportRequest& q, Conditions& c, bool orderCollection, bool exactCollection)
{
    // Code 0 means the filter is unset and adds nothing. Customer 42 adds "c.CODIGOCLIENTE = :Cli"
    // and binds 42 to :Cli.
    auto code = [&](const char* kind, const char* column, const char* param) {
        if (const int v = q.code(QLatin1String(kind)); v != 0) {
            c.where << QStringLiteral("%1 = :%2").arg(QLatin1String(column), QLatin1String(param));
            c.params.insert(u':' + QLatin1String(param), v);
        }
    };
    code("company", "c.CODIGOFORNECEDOR", "Rep");
    code("customer", "c.CODIGOCLIENTE", "Cli");
    code("seller", "c.CODIGOVENDEDOR", "Ven");
    code("customerGroup", "cl.CODGRU", "Gru");
    if (const QString col = q.filterText(QStringLiteral("collection")); orderCollection && !col.isEmpty()) {
        if (exactCollection) {
            c.where << exactText(QStringLiteral("c.COLECAO"), QStringLiteral("Col"), col, c.params);
        } else {
            c.where << QStringLiteral("c.COLECAO = :Col");
            c.params.insert(QStringLiteral(":Col"), col);
        }
    }
}

void notCancelled(Conditions& c)
{
    c.where << QStringLiteral("coalesce(c.CANCELADO, 0) <= 3");
}

QHash<int, Company> companies(ReportRun& run)
{
    QHash<int, Company> out;
    QSqlQuery r = run.exec(DbId::Trans,
                           QStringLiteral("select CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI from REPRES"));
    // The trailing true sets `found`, which tells a company read here from the default one that a
    // failed lookup yields.
    while (r.next())
        out.insert(r.value(0).toInt(), {r.value(1).toString(), r.value(2).toString(), Money::fromVariant(r.value(3)),
                                        r.value(4).toInt(), true});
    return out;
}

QString NumberRange::within(const QString& column, QVariantMap& params) const
{
    // The fixed names allow one range per statement. Numbers 87, 120 and 305 give 87 to 305, which
    // also lets through numbers never met, so the caller must match the rows itself.
    params.insert(QStringLiteral(":Lo"), lo);
    params.insert(QStringLiteral(":Hi"), hi);
    return column + QStringLiteral(" between :Lo and :Hi");
}

void ownFilterLines(const ReportRequest& q, QHash<QString, QString>& memos)
{
    auto line = [&](const char* memo, const char* kind, const char* none) {
        memos.insert(QLatin1String(memo), q.code(QLatin1String(kind)) != 0 ? q.label(QLatin1String(kind)) : QString::fromLatin1(none));
    };
    line("FilRepR", "company", "Sem Filtro Representada");
    line("FilCliR", "customer", "Sem Filtro Cliente");
    line("FilVenR", "seller", "Sem Filtro Vendedor");
}

QString templatePath(const QString& file)
{
    // The static runs the registration on the first call only, before a path is handed out.
    static const bool once = (initOrderReportTemplates(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/orders/") + file;
}

QString text(const QVariant& v, int width)
{
    return v.isNull() ? QString() : v.toString().left(width);
}

qint64 dateKey(const QDate& d)
{
    // 5 March 2024 gives 20240305, so the numbers sort as the dates do, with an invalid date
    // first.
    return d.isValid() ? qint64(d.year()) * 10000 + d.month() * 100 + d.day() : 0;
}

} // namespace reports::orderReports
