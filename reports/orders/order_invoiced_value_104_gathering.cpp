/*
 * Lists orders of a period beside the invoices posted against them, with the commissions of each
 * invoice. gather104 reads the orders from the main database and sorts them by number, reads their
 * invoices from the transfer database in the same sequence, and pairs the two lists in one forward
 * pass. An order's lines are computed in full before any is added, so a failure leaves the whole
 * order out. make104 supplies the columns, options and layout, and the layout depends on the line
 * number given during gathering.
 */
#include "reports/orders/order_invoiced_value_104_gathering.h"

#include "orders/calc/order_arith.h"
#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/order_commissions.h"
#include "reports/orders/order_reports.h"
#include "platform/report/report.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace reports {

namespace invoicedValue {
namespace {

struct Order {
    int pedido = 0, rep = 0;
    QString cliente, ordCom;
    QDate data;
    // valor is already net of taxes and freight, while perComRep and perComVen are percentages as
    // stored; a perComRep of 0 makes onInvoice fall back on the company's rate.
    Money valor, qtd, perComRep, perComVen;
};

ReportResult gather104(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // Read ahead of the queries, so an unreadable freight text stops the report before any work is
    // done.
    const Money factor = confirmed::freightFactor(q.text(kFreight), kFreightCaption);
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);

    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::filters(q, c);
    // Just the literal goes through arg, to put the customer name column in. The conditions are
    // appended afterwards, so a percent sign in them is not taken for a place marker.
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, c.CODIGOFORNECEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.TOTIPI, c.TOTSUBTRI,"
                                          " c.QTDTOTAL, c.ORDCOM, c.PERCOMREP, c.PERCOMVEN, %1"
                                          " from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ")
                                   .arg(q.ticked(QStringLiteral("PorFanCli")) ? QStringLiteral("cl.NOMEFAN") : QStringLiteral("cl.NOME"))
                               + c.sql(),
                           c.params);
    std::vector<Order> orders;
    while (h.next()) {
        Order o;
        o.pedido = h.value(0).toInt();
        o.rep = h.value(1).toInt();
        o.data = h.value(2).toDate();
        // an order whose value or taxes are empty is worth 0 here
        if (!h.value(3).isNull() && !h.value(4).isNull() && !h.value(5).isNull())
            o.valor = confirmed::listedValue(Money::fromVariant(h.value(3)), Money::fromVariant(h.value(4)),
                                             Money::fromVariant(h.value(5)), true, factor);
        o.qtd = Money::fromVariant(h.value(6));
        o.ordCom = orderReports::text(h.value(7), 12);
        o.perComRep = Money::fromVariant(h.value(8));
        o.perComVen = Money::fromVariant(h.value(9));
        o.cliente = orderReports::text(h.value(10), 60);
        orders.push_back(std::move(o));
    }
    // by number (the key of the orders' table)
    std::sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.pedido < b.pedido; });

    // the invoices of those orders, whatever their dates: one read over the orders' numbers,
    // in their numbers' order, walked beside the orders
    // an invoice's value that no four-decimal amount holds leaves its order out, below
    struct Invoice {
        int pedido = 0;
        QString nf;
        Money valor;
        QDate data;
        bool overflow = false;
    };
    std::vector<Invoice> invoices;
    // front and back need at least one order. The list is sorted by now, so they are the lowest
    // and highest numbers; invoices of unselected orders in between are weeded out by the walk
    // below.
    if (!orders.empty()) {
        orderReports::NumberRange range;
        range.add(orders.front().pedido);
        range.add(orders.back().pedido);
        QVariantMap params;
        QSqlQuery n = run.exec(DbId::Trans, QStringLiteral("select PEDIDO, NF, VALOR, DATAFATURAMENTO from NFPED where ")
                                                + range.within(QStringLiteral("PEDIDO"), params)
                                                + QStringLiteral(" order by PEDIDO, DATAFATURAMENTO, NF"),
                               params);
        // Both lists ascend by number. With orders 10 and 20 and invoices on 10, 10, 15 and 20,
        // the first two match 10, the one on 15 moves next to 20 and is passed over, and the last
        // matches 20. next stays on a matched order, because more of its invoices may follow.
        auto next = orders.cbegin();
        while (n.next()) {
            const int pedido = n.value(0).toInt();
            while (next != orders.cend() && next->pedido < pedido)
                ++next;
            if (next == orders.cend() || next->pedido != pedido)
                continue;
            Invoice i{pedido, orderReports::text(n.value(1), 12), Money(), n.value(3).toDate()};
            // Caught invoice by invoice, so one amount too large does not end the whole report;
            // the flag carries the failure to the loop over the orders.
            try {
                i.valor = Money::fromVariant(n.value(2));
            } catch (const MoneyOverflow&) {
                i.overflow = true;
            }
            invoices.push_back(std::move(i));
        }
    }

    // one line per invoice of a listed order; the order's value and pieces once, on its first
    // line, so every total counts them once
    ReportResult r = resultOf(orderInvoicedValue104());
    // Numbers the lines across the whole report: an order with two lines takes 0 and 1, and the
    // next begins at 2. It therefore rises with the order number and, within an order, with
    // invoice date and NF.
    int id = 0;
    QHash<int, QString> captions;
    auto inv = invoices.cbegin();
    for (const Order& o : orders) {
        while (inv != invoices.cend() && inv->pedido < o.pedido)
            ++inv;
        // From here to where inv stops is the run of this order's invoices, inv itself excluded.
        // inv does not go back, which is why orders and invoices must share one sort.
        const auto first = inv;
        while (inv != invoices.cend() && inv->pedido == o.pedido)
            ++inv;
        // An order without invoices adds no line and does not reach the step call at the end of
        // the loop.
        if (first == inv)
            continue;
        const int pedido = o.pedido;
        const auto found = companies.constFind(o.rep);
        // An unknown company does not drop the order: a default Company stands in, and the caption
        // still shows the code.
        const orderReports::Company company = found == companies.cend() ? orderReports::Company() : *found;
        auto rep = captions.constFind(o.rep);
        if (rep == captions.cend())
            rep = captions.insert(o.rep, (company.name(fanRep) + QStringLiteral(" - ") + QString::number(o.rep)).left(60));
        // every commission of the order first: a line that cannot be computed leaves the whole order out
        struct Line {
            // Points into invoices, which no longer grows at this stage, so the address stays
            // good.
            const Invoice* invoice;
            orderCommission::Invoice com;
        };
        std::vector<Line> lines;
        try {
            for (auto n = first; n != inv; ++n) {
                // Thrown here so that an amount too large takes the same way out as an overflow in
                // the commission arithmetic.
                if (n->overflow)
                    throw OrderArith::Overflow();
                lines.push_back({&*n, orderCommission::onInvoice(n->valor, o.perComRep, o.perComVen, company.percentualComissao)});
            }
        } catch (const OrderArith::Overflow&) {
            // none of the order's lines: its figures would be half there
            r.problems << QStringLiteral("Pedido com problema: ") + QString::number(pedido);
            // Lines computed before the failing one are discarded too; the empty list then adds no
            // row and leaves id where it was.
            lines.clear();
        }
        for (size_t k = 0; k < lines.size(); ++k) {
            const Line& l = lines[k];
            // An order worth 1000 with three invoices has 1000, 0 and 0 in ValPedUma, which sums
            // to 1000, while ValorPedido repeats 1000 on all three lines.
            const bool firstLine = k == 0;
            r.rows.add()
                .set("PEDIDO", pedido)
                .set("REPRESENTADA", *rep)
                .set("CLIENTE", o.cliente)
                .set("DataPedido", o.data)
                .set("ValorPedido", o.valor)
                .set("ORDCOM", o.ordCom)
                .set("ValFat", l.invoice->valor)
                .set("QTDPED", o.qtd)
                .set("COMREP", o.perComRep)
                .set("COMVEN", o.perComVen)
                .set("Nf", l.invoice->nf)
                .set("DatFat", l.invoice->data)
                .set("ComRepNf", l.com.comRep)
                .set("ComVenNf", l.com.comVen)
                .set("ValPedUma", (firstLine ? o.valor : Money()))
                .set("QtdPedUma", (firstLine ? o.qtd : Money()))
                .set("Id", id + int(k));
        }
        // Advanced by the lines really added, so the numbering has no gap after an order that was
        // left out.
        id += int(lines.size());
        if (run.step())
            break;
    }
    return r;
}

ReportDefinition make104()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet104");
    d.title = QStringLiteral("Relação pedidos com valor x valor faturado - 104");
    // a period without orders prints the report without order lines
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // ValorPedido and QTDPED repeat on the lines of an order and are therefore not summed;
        // ValPedUma and QtdPedUma carry those totals instead.
        d.columns = {C::text("REPRESENTADA").grouped(),
                     C::integer("PEDIDO").grouped(),
                     C::date("DataPedido"),
                     C::text("ORDCOM"),
                     C::text("CLIENTE"),
                     C::decimal("QTDPED", "", "#,##0.00"),
                     C::money("ValorPedido", "", "#,##0.00"),
                     C::money("COMREP", "", "#,##0.00"),
                     C::money("COMVEN", "", "#,##0.00"),
                     C::text("Nf"),
                     C::date("DatFat"),
                     C::money("ValFat", "", "#,##0.00").summed(),
                     C::money("ComRepNf", "", "#,##0.00").summed(),
                     C::money("ComVenNf", "", "#,##0.00").summed(),
                     C::money("ValPedUma", "", "#,##0.00").summed(),
                     C::decimal("QtdPedUma", "", "#,##0.00").summed(),
                     // the lines' order within a company
                     C::integer("Id")};
    }
    d.period.daysBack = 20;
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter()};
    // The same key and caption that gather104 passes to freightFactor, so an error about the text
    // names the field the user sees.
    OptionSpec freight = OptionSpec::text(kFreight, kFreightCaption, 10,
                                          QStringLiteral("0123456789,"));
    freight.escTo = 2;
    freight.number = true;
    d.options = {freight, OptionSpec::check(kNoAgency, QStringLiteral("Não apresentar o campo de com.do representante")),
                 OptionSpec::check(kNoSeller, QStringLiteral("Não apresentar o campo de com. dos vendedores"))};
    d.stoppable = false;
    d.gather = gather104;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("order_invoiced_value_104.json"));
        // Id keeps an order's lines together within its company and in the sequence they were
        // gathered, with the line that carries ValPedUma first.
        c.sortKeys = {QStringLiteral("REPRESENTADA"), QStringLiteral("Id")};
        // the commission columns asked away are left off the print
        QStringList hidden;
        if (q.ticked(kNoAgency))
            hidden << QStringLiteral("HComRepPer") << QStringLiteral("HComRep") << QStringLiteral("COMREP")
                   << QStringLiteral("ComRepNf") << QStringLiteral("SomComRepGru") << QStringLiteral("SomComRep");
        if (q.ticked(kNoSeller))
            hidden << QStringLiteral("HComVenPer") << QStringLiteral("HComVen") << QStringLiteral("COMVEN")
                   << QStringLiteral("ComVenNf") << QStringLiteral("SomComVenGru") << QStringLiteral("SomComVen");
        // The list is copied into the lambda, because prepare is called after this function has
        // returned and the local list is gone. With nothing to hide, prepare stays unset.
        if (!hidden.isEmpty())
            c.prepare = [hidden](report::Report& rep) {
                // A name that the template lacks is passed over, so a template may leave out some
                // of these objects.
                for (const QString& name : hidden)
                    if (report::ReportObject* o = rep.find(name))
                        o->setVisible(false);
            };
        return c;
    };
    return d;
}

} // namespace
} // namespace invoicedValue

const ReportDefinition& orderInvoicedValue104()
{
    // Made once, on the first call; later calls return the same object, so callers may keep the
    // reference.
    static const ReportDefinition d = invoicedValue::make104();
    return d;
}

} // namespace reports
