#include "reports/orders/cancelled_orders_100_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"

#include <QSqlQuery>
#include <limits>

namespace reports {
namespace cancelled {
namespace {

// Orders without a company code sort after every company.
constexpr int kNoCompany = std::numeric_limits<int>::max();

// The day as "yyyyMMdd" (empty for no day), without reading a format per row.
QString dayText(const QDate& d)
{
    if (!d.isValid())
        return QString();
    if (d.year() < 1000 || d.year() > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    return QString::number(orderReports::dateKey(d));
}

ReportResult gather100(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const bool byOrderDate = q.choice(kDateKind) == 1;
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    orderReports::Conditions c;
    if (byOrderDate) {
        orderReports::orderDate(q, c);
    } else {
        c.where << QStringLiteral("p.DATCANPED between :Ini and :Fin");
        c.params.insert(QStringLiteral(":Ini"), q.from);
        c.params.insert(QStringLiteral(":Fin"), q.to);
    }
    c.where << QStringLiteral("c.CANCELADO > 3");
    orderReports::filters(q, c);
    // by order date the order without a complement row is listed too, with no cancellation date
    const QString from = byOrderDate ? QStringLiteral(" from CAPPED c left join PEDCOM p on p.PEDIDO = c.PEDIDO")
                                     : QStringLiteral(" from PEDCOM p join CAPPED c on c.PEDIDO = p.PEDIDO");
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, c.CODIGOFORNECEDOR, cl.NOME, c.DATAPEDIDO, c.ORDCOM, c.VALORPEDIDO,"
                                          " c.QTDTOTAL, p.DATCANPED, c.MOTIVO, c.CANCELADO")
                               + from + QStringLiteral(" left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ") + c.sql(),
                           c.params);
    ReportResult r = resultOf(cancelledOrders100());
    // each company's name cut once, not once per order
    QHash<int, QString> names;
    names.reserve(companies.size());
    for (auto it = companies.cbegin(); it != companies.cend(); ++it)
        names.insert(it.key(), it->nome.left(60));
    while (h.next()) {
        // an order without a customer or company code lists with a blank name
        const QVariant rep = h.value(1);
        const int code = rep.isNull() ? 0 : rep.toInt();
        const QDate ordered = h.value(3).toDate();
        const QDate cancelled = h.value(7).toDate();
        const QDate kindDate = byOrderDate ? ordered : cancelled;
        r.rows.add()
            .set("PEDIDO", h.value(0).toInt())
            .set("REPRESENTADA", (rep.isNull() ? QString() : names.value(code)))
            .set("CLIENTE", orderReports::text(h.value(2), 60))
            .set("DataPedido", ordered)
            .set("DesMul", orderReports::text(h.value(4), 80))
            .set("ValorPedido", Money::fromVariant(h.value(5)))
            .set("QTD", Money::fromVariant(h.value(6)))
            .set("DatCan", cancelled)
            .set("MotCan", orderReports::text(h.value(8), 60))
            .set("Cancelado", h.value(9).toInt())
            .set("ORDEM", QString((rep.isNull() ? QString() : QString::number(code)) + dayText(kindDate)))
            .set("OrdRep", (rep.isNull() ? kNoCompany : code))
            .set("OrdDat", kindDate);
        if (run.step())
            break;
    }
    return r;
}

ReportDefinition make100()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet100");
    d.title = QStringLiteral("Relatório de pedidos cancelados - 100");
    // a period without cancelled orders still previews the report, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("REPRESENTADA").grouped(),
                     C::integer("PEDIDO"),
                     C::text("DesMul"),
                     C::date("DataPedido"),
                     C::date("DatCan"),
                     C::text("CLIENTE"),
                     C::money("ValorPedido", "", "#,##0.00").summed(),
                     C::decimal("QTD", "", "#,##0").summed(),
                     C::text("MotCan"),
                     C::integer("Cancelado"),
                     // the sort's keys: company and day as one text, the company as a number, the day
                     C::text("ORDEM"),
                     C::integer("OrdRep"),
                     C::date("OrdDat")};
    }
    FilterSpec customer = orderReports::customerFilter();
    customer.memo.clear(); // the report has no customer line
    d.filters = {orderReports::companyFilter(), customer, orderReports::sellerFilter()};
    d.options = {OptionSpec::choice(kDateKind, QStringLiteral("Tipo de consutla"),
                                    {QStringLiteral("Por data do cancelamento"), QStringLiteral("Por data do pedido ")}, 0)};
    d.nameOptions = false;
    d.stoppable = false;
    d.gather = gather100;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("cancelled_orders_100.json"));
        // by company as a number (1 before 120 whatever the dates), its date, the order number
        c.sortKeys = {QStringLiteral("OrdRep"), QStringLiteral("OrdDat"), QStringLiteral("PEDIDO")};
        c.memos.insert(QStringLiteral("PeriodoRel"),
                       q.periodText() + (q.choice(kDateKind) == 1 ? QStringLiteral(" - DT.PED.") : QStringLiteral(" - DT.CAN.")));
        return c;
    };
    return d;
}

} // namespace
} // namespace cancelled

const ReportDefinition& cancelledOrders100()
{
    static const ReportDefinition d = cancelled::make100();
    return d;
}

} // namespace reports
