/*
 * Gathers the invoices posted in a period and defines how they are listed. gather099 reads the
 * invoices from the transfer database, then the orders they name from the main one, and joins the
 * two in memory by order number. make099 ties that gathering to the columns, filters and two
 * layouts; the sort keys of the layouts must name columns that the gathering fills.
 */
#include "reports/orders/invoiced_orders_099_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"

#include <QSqlQuery>

namespace reports {

namespace invoiced {
namespace {

struct Order {
    QString ordCom, nome, nomeFan, uf;
    int rep = 0;
    // Kept as read, so that a null region stays apart from code 0.
    QVariant region;
};

QHash<int, QString> regions(ReportRun& run)
{
    QHash<int, QString> out;
    QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO"));
    while (r.next())
        out.insert(r.value(0).toInt(), r.value(1).toString());
    return out;
}

// An invoice is left out, without a problem line, when its order fails the filters, has no
// customer row or names a company absent from the registry.
ReportResult gather099(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    const bool fanCli = q.ticked(QStringLiteral("PorFanCli"));
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    const QHash<int, QString> regionNames = regions(run);

    struct Invoice {
        QDate date;
        int pedido;
        QString nf;
        Money valor;
    };
    std::vector<Invoice> invoices;
    orderReports::NumberRange numbers;
    QSqlQuery n = run.exec(DbId::Trans,
                           QStringLiteral("select DATAFATURAMENTO, PEDIDO, NF, VALOR from NFPED"
                                          " where DATAFATURAMENTO between :Ini and :Fin"),
                           {{QStringLiteral(":Ini"), q.from}, {QStringLiteral(":Fin"), q.to}});
    while (n.next()) {
        invoices.push_back({n.value(0).toDate(), n.value(1).toInt(), n.value(2).toString(), Money::fromVariant(n.value(3))});
        numbers.add(invoices.back().pedido);
    }

    // the orders that pass the filters, with customers that exist, read once over the invoices'
    // order numbers
    QHash<int, Order> orders;
    // Without invoices there are no order numbers to search for, so the order read is skipped and
    // the result stays empty.
    if (!numbers.empty()) {
        orderReports::Conditions c;
        orderReports::filters(q, c);
        // The statement's text ends in "and", so at least one condition has to follow; the number
        // range provides it even when no filter is set.
        c.where << numbers.within(QStringLiteral("c.PEDIDO"), c.params);
        QSqlQuery h = run.exec(DbId::Main,
                               QStringLiteral("select c.PEDIDO, c.ORDCOM, c.CODIGOFORNECEDOR, cl.NOME, cl.NOMEFAN, cl.UF,"
                                              " cl.CODIGOREGIAO from CAPPED c join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE"
                                              " where c.CODIGOFORNECEDOR is not null and ")
                                   + c.sql(),
                               c.params);
        // The braces follow the member order of Order, not the order of the select, so a new
        // member or column has to be matched by position in both.
        while (h.next())
            orders.insert(h.value(0).toInt(), {orderReports::text(h.value(1), 20), h.value(3).toString(), h.value(4).toString(),
                                               orderReports::text(h.value(5), 2), h.value(2).toInt(), h.value(6)});
    }

    ReportResult r = resultOf(invoicedOrders099());
    for (const Invoice& inv : invoices) {
        const auto o = orders.constFind(inv.pedido);
        if (o == orders.cend())
            continue;
        const auto company = companies.constFind(o->rep);
        if (company == companies.cend())
            continue;
        // A null region and a code without a registry row fall under the same caption, which keeps
        // such invoices in the report by region.
        const QString region = o->region.isNull() || !regionNames.contains(o->region.toInt())
                                   ? kNoRegion
                                   : regionNames.value(o->region.toInt());
        r.rows.add()
            .set("DatFat", inv.date)
            .set("Pedido", inv.pedido)
            .set("NotFis", inv.nf.left(16))
            .set("OrdCom", o->ordCom)
            .set("NomCli", (fanCli ? o->nomeFan : o->nome).left(90))
            .set("ValFat", inv.valor)
            .set("NomReg", region.left(60))
            .set("NomRep", company->name(fanRep).left(90))
            .set("UF", o->uf)
            .set("PedTxt", QString::number(inv.pedido));
        // A true result ends the gathering early, and the rows added so far are what the report
        // gets.
        if (run.step())
            break;
    }
    return r;
}

ReportDefinition make099()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet099");
    d.title = QStringLiteral("Pedidos Faturados - 099");
    // a period without invoices prints the report without lines and a total of zero
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // PorFanRep and PorFanCli change the text put into NomRep and NomCli, not the columns, so
        // one set of columns serves every choice of names.
        d.columns = {C::text("NomRep").grouped(),
                     C::text("NotFis"),
                     C::date("DatFat"),
                     C::integer("Pedido"),
                     C::text("OrdCom"),
                     C::text("NomCli"),
                     C::money("ValFat", "", "#,##0.00").summed(),
                     C::text("NomReg").grouped(),
                     C::text("UF"),
                     // the order number as text, a key of the regions' sort
                     C::text("PedTxt")};
    }
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter()};
    d.options = {OptionSpec::check(kByRegion, QStringLiteral("Por região"))};
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.stoppable = false;
    d.gather = gather099;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        // by name, date and the whole invoice number; by region, company and order number as text
        if (q.ticked(kByRegion)) {
            c.templatePath = orderReports::templatePath(QStringLiteral("invoiced_orders_region_099.json"));
            // PedTxt sorts as text, so order 1000 comes before order 999.
            c.sortKeys = {QStringLiteral("NomReg"), QStringLiteral("NomRep"), QStringLiteral("PedTxt")};
        } else {
            c.templatePath = orderReports::templatePath(QStringLiteral("invoiced_orders_099.json"));
            // The invoice read asks for no order of its own, so these keys decide the sequence on
            // paper.
            c.sortKeys = {QStringLiteral("NomRep"), QStringLiteral("DatFat"), QStringLiteral("NotFis")};
        }
        c.dataset = QStringLiteral("frxDBDatasetPedFat");
        orderReports::ownFilterLines(q, c.memos);
        return c;
    };
    return d;
}

} // namespace
} // namespace invoiced

const ReportDefinition& invoicedOrders099()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const ReportDefinition d = invoiced::make099();
    return d;
}

} // namespace reports
