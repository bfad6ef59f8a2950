/*
 * Lists the period's orders with their value, the value for the company and the difference between
 * the two. make165 describes the columns, filters and print layout and names gather165 as the
 * function that fills the rows, so the column names there and the names set here must agree.
 * gather165 reads the companies first, then runs one statement over the orders and matches them in
 * memory, because the two come from different databases. Orders it cannot work out go to
 * `problems` instead of the rows.
 */
#include "reports/orders/order_sent_value_165_gathering.h"

#include "orders/calc/order_arith.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_commissions.h"
#include "reports/orders/order_reports.h"

#include <QSqlQuery>

namespace reports {
namespace sentValue {
namespace {

ReportResult gather165(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    const bool fanCli = q.ticked(QStringLiteral("PorFanCli"));
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::filters(q, c);
    // PEDCOM is keyed by the order: one complement row at most
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, c.DATAPEDIDO, c.CODIGOFORNECEDOR, c.VALORPEDIDO, c.QTDTOTAL,"
                                          " cl.CODIGO, %1, p.VALTOTPED from CAPPED c"
                                          " left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE"
                                          " left join PEDCOM p on p.PEDIDO = c.PEDIDO where ")
                                   .arg(fanCli ? QStringLiteral("cl.NOMEFAN") : QStringLiteral("cl.NOME"))
                               + c.sql() + QStringLiteral(" order by c.DATAPEDIDO, c.PEDIDO"),
                           c.params);
    ReportResult r = resultOf(orderSentValue165());
    int id = 0;
    while (h.next()) {
        // Counted before the checks, so a skipped order leaves a gap: with the second of three
        // orders skipped, the rows carry Id 1 and 3.
        ++id;
        const int pedido = h.value(0).toInt();
        const auto company = companies.constFind(h.value(2).toInt());
        // An unknown company gives a null name. The check below tests for null, so a name that is
        // merely empty still passes.
        const QString repName = company == companies.cend() ? QString() : company->name(fanRep);
        // an order without a value, a company or a customer (or their names) is named, not half listed
        if (h.value(3).isNull() || h.value(2).isNull() || company == companies.cend() || h.value(5).isNull()
            || h.value(6).isNull() || repName.isNull()) {
            r.problems << QStringLiteral("Pedido com problema: ") + QString::number(pedido);
            continue;
        }
        const Money valor = Money::fromVariant(h.value(3));
        const Money sent = Money::fromVariant(h.value(7));
        Money fab, dif;
        try {
            // A sent value other than zero is taken as it stands; otherwise the company's share is
            // the order less its commission. An order of 1000 sent at 900 gives fab 900 and dif
            // 100; with nothing sent and a commission of 50 it gives fab 950 and dif 50. Either
            // way fab plus dif is the order's value, and dif turns negative when the sent value is
            // the larger.
            if (!sent.isZero()) {
                fab = sent;
                dif = valor - sent;
            } else {
                dif = orderCommission::atRate(valor, company->percentualComissao);
                fab = valor - dif;
            }
        } catch (const OrderArith::Overflow&) {
            // fab and dif may be unfinished after an overflow, so the order is reported and gets
            // no row.
            r.problems << QStringLiteral("Pedido com problema: ") + QString::number(pedido);
            continue;
        }
        r.rows.add()
            .set("Id", id)
            .set("Pedido", pedido)
            .set("NomCli", h.value(6).toString().left(90))
            .set("NomRep", repName.left(20))
            .set("DatPed", h.value(1).toDate())
            .set("ValPed", valor)
            .set("ValFab", fab)
            .set("Dif", dif)
            .set("QTD", Money::fromVariant(h.value(4)));
        // A true result ends the gathering, and the rows added so far are still returned.
        if (run.step())
            break;
    }
    return r;
}

ReportDefinition make165()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet165");
    d.title = QStringLiteral("Comparativo  Valor do Pedido x Tabela enviado para empresa - 165");
    // a period without orders prints the report without lines and zero totals
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("Id"),
                     C::integer("Pedido"),
                     C::date("DatPed"),
                     C::text("NomRep"),
                     C::text("NomCli"),
                     C::decimal("QTD", "", "#,##0").summed(),
                     C::money("ValPed", "", "#,##0.00").summed(),
                     C::money("ValFab", "", "#,##0.00").summed(),
                     C::money("Dif", "", "#,##0.00").summed()};
    }
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter()};
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.stoppable = false;
    d.escClosesWindow = true;
    d.gather = gather165;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("order_sent_value_165.json"));
        c.dataset = QStringLiteral("frxDBDatasetPedFat");
        // The print is keyed by order number, while the rows are gathered and numbered by date.
        c.sortKeys = {QStringLiteral("Pedido")};
        orderReports::ownFilterLines(q, c.memos);
        return c;
    };
    return d;
}

} // namespace
} // namespace sentValue

const ReportDefinition& orderSentValue165()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    // make165 must not call this function, which would re-enter the static's own initialization;
    // gather165 may, since it runs later.
    static const ReportDefinition d = sentValue::make165();
    return d;
}

} // namespace reports
