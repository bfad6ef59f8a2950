/*
 * Builds the definition of the programmed orders report and reads its rows. gatherProgrammed turns
 * the request's period and filters into one select and adds a row per order; the definition's
 * layout function then sorts the preview by programmed date, and its sheet function sorts the
 * workbook by order number. The column names tie these steps together, so a name set on a row or
 * used as a sort key has to match one declared in make070.
 */
#include "reports/general/programmed_orders_070_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>

namespace reports {

namespace {

// The day as "dd/MM/yyyy" (empty for no day), without reading a format per row.
QString dayField(const QDate& d)
{
    // Only a valid day with a four-digit year takes the quick way below; the rest goes to Qt's own
    // formatting, which gives an empty string for an invalid date.
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    // Division by 10 gives the tens and the remainder the units, so 7 March 2024 becomes
    // 07/03/2024; for the year, 2024 / 100 % 10 is the 0 and 2024 / 10 % 10 the 2.
    const char16_t text[] = {char16_t(u'0' + d.day() / 10), char16_t(u'0' + d.day() % 10), u'/',
                             char16_t(u'0' + d.month() / 10), char16_t(u'0' + d.month() % 10), u'/',
                             char16_t(u'0' + d.year() / 1000), char16_t(u'0' + d.year() / 100 % 10),
                             char16_t(u'0' + d.year() / 10 % 10), char16_t(u'0' + d.year() % 10)};
    // The array has no terminating zero, so the length has to be given.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

ReportResult gatherProgrammed(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // The definition is already complete when a gathering runs: make070 stores this function
    // without calling it, so its static is not entered again while being built.
    ReportResult r = resultOf(programmedOrders070());
    orderReports::Conditions c;
    // Both ends of the period are included, and a null PROGRAMADO counts as not programmed.
    c.where << QStringLiteral("c.DATAPROGRAMACAO between :Ini and :Fin") << QStringLiteral("coalesce(c.PROGRAMADO, 0) <> 0");
    c.params.insert(QStringLiteral(":Ini"), q.from);
    c.params.insert(QStringLiteral(":Fin"), q.to);
    orderReports::filters(q, c, false);
    // the order number settles the order of rows of one programmed date
    const QString sql = QStringLiteral("select c.PEDIDO, c.PEDIDOVENDEDOR, c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CONDICAOPAGAMENTO,"
                                       " c.DATAPROGRAMACAO, c.DATAENTREGA, c.DESMUL, c.VALORPEDIDO, c.QTDTOTAL, cl.NOME from CAPPED c"
                                       " left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ")
                        + c.sql() + QStringLiteral(" order by c.PEDIDO");
    // each company's name read and cut once, and put in as each order comes
    QHash<int, QString> names;
    {
        // The full company records live only inside this block; the loop over the orders needs
        // just the cut names.
        const QHash<int, orderReports::Company> companies = orderReports::companies(run);
        names.reserve(companies.size());
        for (auto it = companies.cbegin(); it != companies.cend(); ++it)
            names.insert(it.key(), it->nome.left(60));
    }
    // The fields are read by their position in the select, so a column added in its middle shifts
    // the indexes below. Field 10 is the customer's name from the left join: an order whose
    // customer is missing stays in the report with an empty name.
    QSqlQuery o = run.exec(DbId::Main, sql, c.params);
    while (o.next()) {
        const QDate prog = o.value(5).toDate();
        const int company = o.value(2).toInt();
        // DataPedido holds the programmed date, which the preview sorts by, and DataProgTexto
        // holds the same day as text. A company code absent from names gives an empty
        // REPRESENTADA, and a null quantity counts as 0.
        r.rows.add()
            .set("SEL", QStringLiteral(" "))
            .set("PEDIDO", o.value(0).toInt())
            .set("PEDIDOVENDEDOR", o.value(1).toInt())
            .set("REPRESENTADA", names.value(company))
            .set("CLIENTE", o.value(10).toString().left(60))
            .set("CondicaoPagamento", o.value(4).toString().left(50))
            .set("DataPedido", prog)
            .set("DataEntrega", o.value(6).toString().left(30))
            .set("DesMul", o.value(7).toString().left(80))
            .set("ValorPedido", Money::fromVariant(o.value(8)))
            .set("QTD", (o.value(9).isNull() ? 0.0 : o.value(9).toDouble()))
            .set("DataProgTexto", dayField(prog))
            .set("CODIGOCLIENTE", o.value(3).toInt())
            .set("CODIGOFORNECEDOR", company);
        // A true step ends the reading early, and the rows added so far are still returned.
        if (run.step())
            break;
    }
    return r;
}

ReportDefinition make070()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet070");
    d.title = QStringLiteral("Relatório de pedidos programados - 070");
    // no programmed order prints an empty report with zero totals
    d.printsWhenEmpty = true;
    // QTD and ValorPedido are the summed columns, and both carry a number format of their own for
    // the workbook.
    d.columns = {ReportColumn::integer("PEDIDO", "PEDIDO"),
                 ReportColumn::date("DataPedido", "DATA"),
                 ReportColumn::text("CLIENTE", "CLIENTE"),
                 ReportColumn::text("REPRESENTADA", "REPRESETNADA"),
                 ReportColumn::real("QTD", "QTD.", "#,##0").inSheet(QStringLiteral("0")).summed(),
                 ReportColumn::money("ValorPedido", "TOTAL").inSheet(QStringLiteral("\"R$ \"#,##0.00")).summed(),
                 // the fields the preview's layout editor offers besides
                 ReportColumn::text("SEL"),
                 ReportColumn::integer("PEDIDOVENDEDOR"),
                 ReportColumn::text("CondicaoPagamento"),
                 ReportColumn::text("DataEntrega"),
                 ReportColumn::text("DesMul"),
                 ReportColumn::text("DataProgTexto"),
                 ReportColumn::integer("CODIGOCLIENTE"),
                 ReportColumn::integer("CODIGOFORNECEDOR")};
    d.filters << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR")
              << FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR")
              << FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR");
    d.nameOptions = false;
    d.stoppable = false;
    d.gather = gatherProgrammed;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = general::templatePath("programmed_orders_070");
        // by programmed date; one date's orders by number, as read
        c.sortKeys = {QStringLiteral("DataPedido")};
        c.mailable = false;
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.doneMessage = QString(); // the workbook shown is all
        s.baseName = QStringLiteral("PedidosProgramados");
        s.headLines = {QStringLiteral("PEDIDOS PROGRAMADOS"), q.periodText(), QStringLiteral("REPRESENTADA: ") + q.label("company"),
                       QStringLiteral("CLIENTE: ") + q.label("customer"), QStringLiteral("VENDEDOR: ") + q.label("seller")};
        s.titleRow = 7;
        s.firstDataRow = 9;
        // The workbook goes by order number where the preview goes by date; both use the same
        // gathered rows.
        s.sortKeys = {QStringLiteral("PEDIDO")};
        return s;
    };
    return d;
}

} // namespace

const ReportDefinition& programmedOrders070()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for windows and gatherings alike.
    static const ReportDefinition d = make070();
    return d;
}

} // namespace reports
