/*
 * Gathers the order situation report and describes its print and its workbook. gather098 settles
 * which orders are wanted, by invoice or by order date; readOrders then fills a hash keyed by
 * order number from the main database, and a last loop filters by situation, works out the
 * commissions and writes the rows. The listing, situation and quantity choices are plain positions
 * shared by the gathering, the title lists and sortKeys, so the lists and the code that tests
 * those numbers must change together.
 */
#include "reports/orders/order_situation_098_gathering.h"
#include "reports/exact_sums.h"

#include "orders/calc/order_arith.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_commissions.h"
#include "reports/orders/order_reports.h"
#include "ui/calendar_dates.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>

namespace reports {

namespace situation {
namespace {
using orderReports::Conditions;

const QStringList kSituations = {QStringLiteral("Todos"), QStringLiteral("Faturado com saldo - ABERTO"),
                                 QStringLiteral("Os faturados"), QStringLiteral("Os não faturados"),
                                 QStringLiteral("Faturados com saldo - FECHADO")};
// The position is what `listing` holds further down, and the title lists for print and workbook
// follow the same order.
const QStringList kListings = {QStringLiteral("Data dos pedidos"), QStringLiteral("Previsão de faturamento"),
                               QStringLiteral("Data de faturamento")};

// One order header as read, with what its grouped reads add.
struct Order {
    int pedido = 0, pedidoVendedor = 0, rep = 0, lancado = 0;
    QString condicao, dataEntrega, desMul, ordCom, nome, nomeFan;
    QDate dataPedido;
    Money valor, qtd, entregue, saldo, saldoComissao, perComRep;
    // Optional, so that an empty column stays distinct from a zero amount when handed to the
    // commission calculation.
    std::optional<Money> ipi, st;
    Money paid;  // COMVEN summed
    Money class_; // pieces of the chosen class
};

// readOrders fetches by position, from 0 for PEDIDO to 18 for NOMEFAN, so a new column goes at the
// end. The left join keeps an order whose customer is not found. The text stops after "where",
// which works because Conditions::sql gives "1 = 1" when there are no conditions.
const QString kHeader = QStringLiteral(
    "select c.PEDIDO, c.PEDIDOVENDEDOR, c.CODIGOFORNECEDOR, c.CONDICAOPAGAMENTO, c.DATAPEDIDO, c.DATAENTREGA,"
    " c.DESMUL, c.VALORPEDIDO, c.QTDTOTAL, c.VALORENTREGUE, c.SALDOPEDIDO, c.SALDOCOMISSAO, c.PERCOMREP, c.TOTIPI,"
    " c.TOTSUBTRI, c.ORDCOM, c.LANCADO, cl.NOME, cl.NOMEFAN"
    " from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ");

std::optional<Money> optionalMoney(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(v));
}

// The orders under the conditions, with their posted commissions and, where a class is
// chosen, its pieces: three grouped reads of the main database.
void readOrders(ReportRun& run, const Conditions& c, QHash<int, Order>& out)
{
    // The same conditions run in each read, so commissions and pieces are summed for the orders of
    // the first read. Only that read adds orders; the grouped ones fill in `paid` and `class_` of
    // orders already there.
    const ReportRequest& q = run.request();
    QSqlQuery h = run.exec(DbId::Main, kHeader + c.sql(), c.params);
    while (h.next()) {
        Order o;
        o.pedido = h.value(0).toInt();
        o.pedidoVendedor = h.value(1).toInt();
        o.rep = h.value(2).toInt();
        o.condicao = orderReports::text(h.value(3), 50);
        o.dataPedido = h.value(4).toDate();
        o.dataEntrega = orderReports::text(h.value(5), 30);
        o.desMul = orderReports::text(h.value(6), 80);
        o.valor = Money::fromVariant(h.value(7));
        o.qtd = Money::fromVariant(h.value(8));
        o.entregue = Money::fromVariant(h.value(9));
        o.saldo = Money::fromVariant(h.value(10));
        o.saldoComissao = Money::fromVariant(h.value(11));
        o.perComRep = Money::fromVariant(h.value(12));
        o.ipi = optionalMoney(h.value(13));
        o.st = optionalMoney(h.value(14));
        o.ordCom = orderReports::text(h.value(15), 60);
        o.lancado = h.value(16).toInt();
        o.nome = orderReports::text(h.value(17), 60);
        o.nomeFan = orderReports::text(h.value(18), 60);
        out.insert(o.pedido, o);
    }
    // The conditions speak of `c` and `cl`, so the grouped reads, which start from other tables
    // under `x`, must join both.
    const QString join = QStringLiteral(" join CAPPED c on c.PEDIDO = x.PEDIDO left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ");
    QSqlQuery p = run.exec(DbId::Main, QStringLiteral("select x.PEDIDO, %1 from COMVEN x").arg(exactSum(QStringLiteral("x.COMISSAOVENDEDOR"))) + join
                                           + c.sql() + QStringLiteral(" group by x.PEDIDO"),
                           c.params);
    // find is used rather than operator[], which would create an empty order for a number the
    // first read did not return.
    while (p.next())
        if (auto it = out.find(p.value(0).toInt()); it != out.end())
            it->paid = Money::fromVariant(p.value(1));
    // Without a class, class_ keeps its default and gather098 does not look at it. With one, an
    // order that has no pieces of the class also keeps the default, and is dropped there for that
    // reason.
    if (const int cla = q.code(QStringLiteral("productClass")); cla != 0) {
        // A copy, because :Cla appears in this statement only and the caller's conditions are
        // const.
        QVariantMap params = c.params;
        params.insert(QStringLiteral(":Cla"), cla);
        QSqlQuery i = run.exec(DbId::Main, QStringLiteral("select x.PEDIDO, sum(x.QTDTOTAL) from IMPPED x") + join + c.sql()
                                               + QStringLiteral(" and x.CLASSE = :Cla group by x.PEDIDO"),
                               params);
        while (i.next())
            if (auto it = out.find(i.value(0).toInt()); it != out.end())
                it->class_ = Money::fromVariant(i.value(1));
    }
}

// Whether the order is listed under the situation chosen.
bool passes(int situation, const Order& o)
{
    const bool closed = o.lancado == 2;
    switch (situation) {
    // An order with a balance of 700 is listed here until lancado becomes 2, whatever has been
    // delivered.
    case 1: return o.saldo > Money() && !closed;
    case 2: return !o.entregue.isZero();
    // Having nothing delivered is not enough: a closed order is no longer waiting and is left out.
    case 3: return o.entregue.isZero() && !closed;
    case 4: return o.saldo > Money() && !o.entregue.isZero();
    default: return true;
    }
}

QString odem(const QDate& d, const QString& ordCom)
{
    // 5 March 2024 with ordCom "A1" gives "20240305A1", so sorting the text runs by date and then
    // by ordCom. An invalid date gives "0000000A1", which sorts ahead of the dated ones.
    return QStringLiteral("%1").arg(orderReports::dateKey(d), 7, 10, QChar(u'0')) + ordCom;
}

// `invoices` holds the lines to write and their sequence, `orders` the figures looked up for them.
// The invoicing listing starts from the invoices and fetches their orders; the other two start
// from the orders and make one dateless entry for each, so a single loop can serve all three.
ReportResult gather098(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const int listing = q.choice(kListing);
    const int sit = q.choice(kSituation);
    const bool pieces = q.choice(kQuantity) == 1;
    const bool classChosen = q.code(QStringLiteral("productClass")) != 0;
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    const bool fanCli = q.ticked(QStringLiteral("PorFanCli"));
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);

    QHash<int, Order> orders;
    struct Invoice {
        int pedido;
        QDate date;
    };
    std::vector<Invoice> invoices;
    if (listing == 2) {
        // The period bounds the invoicing date here, not the order date, so an order placed long
        // before it can be listed. An order with two rows in the period gets two lines, both with
        // the order's full figures.
        QSqlQuery n = run.exec(DbId::Trans, QStringLiteral("select PEDIDO, DATAFATURAMENTO from NFPED"
                                                           " where DATAFATURAMENTO between :Ini and :Fin"),
                               {{QStringLiteral(":Ini"), q.from}, {QStringLiteral(":Fin"), q.to}});
        // Invoices for orders 87, 120 and 305 ask the main database for 87 to 305. Order 200, if
        // it comes back as well, stays in the hash unused, since the rows follow `invoices`.
        orderReports::NumberRange numbers;
        while (n.next()) {
            invoices.push_back({n.value(0).toInt(), n.value(1).toDate()});
            numbers.add(invoices.back().pedido);
        }
        // Without invoices there is no range to ask for, and the result has no rows.
        if (!numbers.empty()) {
            Conditions c;
            orderReports::filters(q, c);
            orderReports::notCancelled(c);
            c.where << numbers.within(QStringLiteral("c.PEDIDO"), c.params);
            readOrders(run, c, orders);
        }
    } else {
        Conditions c;
        // The forecast listing selects by order date too; the forecast changes only the dates
        // shown and the sort key.
        orderReports::orderDate(q, c);
        orderReports::filters(q, c);
        orderReports::notCancelled(c);
        readOrders(run, c, orders);
        // QHash keeps no dependable order, so the numbers are sorted to gather the lines in the
        // same sequence each time.
        QList<int> numbers = orders.keys();
        std::sort(numbers.begin(), numbers.end());
        for (int p : numbers)
            invoices.push_back({p, {}});
    }

    ReportResult r = resultOf(orderSituation098());
    for (const Invoice& inv : invoices) {
        const auto it = orders.constFind(inv.pedido);
        // An invoice whose order is cancelled, filtered out or not found is passed over without a
        // problem line.
        if (it == orders.cend())
            continue;
        const Order& o = *it;
        if (!passes(sit, o) || (classChosen && o.class_ <= Money()))
            continue;
        // An unknown code gives a default Company with empty names and comIpi 0, so the order is
        // still listed, where report 165 names it as a problem.
        const orderReports::Company company = companies.value(o.rep);
        try {
            const orderCommission::Order figures{o.valor, o.ipi, o.st, o.perComRep};
            const orderCommission::Company rules{company.percentualComissao, company.comIpi};
            // Situation 3 lists orders with nothing delivered, so their commission is taken on the
            // order's value; the delivered amount would give a base of zero.
            const Money commission = orderCommission::onAmount(sit == 3 ? o.valor : o.entregue, figures, rules);
            const Money due = orderCommission::balanceDue(o.saldo, o.saldoComissao, company.percentualComissao,
                                                          o.lancado == 2, q.ticked(kClosedZero));
            QDate listed = o.dataPedido;
            QVariant preEnt;
            QString key;
            if (listing == 1) {
                // dataEntrega is text and may hold no date. DatPreEnt then gets 1 January 1800 as
                // a filler, DataPedido keeps the order date and the key begins with zeros. With a
                // forecast of 10 May 2024 both columns show that day and the key begins with
                // 20240510.
                const QDate forecast = CalendarDates::fromField(o.dataEntrega);
                preEnt = forecast.isValid() ? forecast : QDate(1800, 1, 1);
                if (forecast.isValid())
                    listed = forecast;
                key = odem(forecast, o.ordCom);
            } else if (listing == 2) {
                listed = inv.date;
                key = odem(inv.date, o.ordCom);
            }
            // Comes after the calculations, so an overflow in them leaves no partial row. Two
            // columns change their content with the options: DataPedido carries the date of the
            // chosen listing, and ValorPedido the pieces when quantity is asked for.
            r.rows.add()
                .set("SEL", QStringLiteral(" "))
                .set("PEDIDO", o.pedido)
                .set("PEDIDOVENDEDOR", o.pedidoVendedor)
                .set("REPRESENTADA", company.name(fanRep).left(60))
                .set("CLIENTE", (fanCli ? o.nomeFan : o.nome))
                .set("CondicaoPagamento", o.condicao)
                .set("DataPedido", listed)
                .set("DataEntrega", o.dataEntrega)
                .set("DesMul", o.desMul)
                .set("ValorPedido", (pieces ? o.qtd : o.valor))
                .set("QTD", o.qtd)
                .set("ValorEntregue", o.entregue)
                .set("SaldoPedido", o.saldo)
                .set("ComissaoPedido", commission)
                .set("ComissaoPaga", o.paid)
                .set("SaldoComissao", due)
                .set("DatPreEnt", preEnt)
                .set("OrdCom", o.ordCom)
                .set("Odem", key);
        } catch (const OrderArith::Overflow&) {
            r.problems << QStringLiteral("Pedido com problema: ") + QString::number(o.pedido);
        }
        // Reached after a problem order as well as after a row, but not for orders passed over
        // above. A true result keeps what was gathered so far.
        if (run.step())
            break;
    }
    return r;
}

// Indexed by listing through value(), which yields an empty text for a position outside the list.
const QStringList kTitles = {QStringLiteral("Situação dos pedidos por dat. ped."),
                             QStringLiteral("Sit. dos pedidos Previsão faturamento"),
                             QStringLiteral("Situação dos pedidos por dat.fat.")};
const QStringList kDateTitles = {QStringLiteral("Dt.ped."), QStringLiteral("DtPrev."), QStringLiteral("Dt.fat.")};
const QStringList kSheetTitles = {QStringLiteral("Sit. dos pedidos por data dos pedidos"),
                                  QStringLiteral("Sit. dos pedidos previsão faturamento"),
                                  QStringLiteral("Sit. dos pedidos por data  faturamento")};
const QStringList kSheetDates = {QStringLiteral("DATA PED."), QStringLiteral("DATA PREVISÃO FAT."), QStringLiteral("DATA FAT.")};

QStringList sortKeys(const ReportRequest& q)
{
    // Listing 0 leaves Odem empty, so the order number alone sorts it. Print and workbook both
    // take their keys from here and so stay in the same sequence.
    return q.choice(kListing) == 0 ? QStringList{QStringLiteral("PEDIDO")}
                                   : QStringList{QStringLiteral("Odem"), QStringLiteral("PEDIDO")};
}

ReportDefinition make098()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet098");
    d.title = QStringLiteral("Relatório da situação dos pedidos  - 098");
    // an empty listing still previews the report, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // The inner quotes make "R$ " literal text within the number format.
        const QString money = QStringLiteral("\"R$ \"#,##0.00");
        d.columns = {C::integer("PEDIDO", "PEDIDO"),
                     C::text("OrdCom", "ORD.COMPRA"),
                     C::date("DataPedido", "DATA PED.").inSheet(QStringLiteral("dd mm yyyy")),
                     C::text("CLIENTE", "CLIENTE"),
                     C::text("REPRESENTADA", "REPRESETNADA").grouped(),
                     C::money("ValorPedido", "VL. PEDIDO").inSheet(money).summed(),
                     C::money("ValorEntregue", "VL. ENTREGA").inSheet(money).summed(),
                     C::money("ComissaoPedido", "COMISSÃO PEDIDO").inSheet(money).summed(),
                     C::money("ComissaoPaga", "COMISSÃO PAGA").inSheet(money).summed(),
                     C::money("SaldoPedido", "SALDO PEDIDO").inSheet(money).summed(),
                     C::money("SaldoComissao", "SALDO COMISSSÃO DEVIDA").inSheet(money).summed(),
                     // the fields the preview's layout editor offers besides
                     C::text("SEL"),
                     C::integer("PEDIDOVENDEDOR"),
                     C::text("CondicaoPagamento"),
                     C::text("DataEntrega"),
                     C::text("DesMul"),
                     C::decimal("QTD", "", "#,##0"),
                     C::date("DatPreEnt"),
                     // the forecast's and the invoicing's sort key
                     C::text("Odem")};
    }
    d.period.startCaption = QStringLiteral("Data inicial");
    d.period.endCaption = QStringLiteral("Data final");
    FilterSpec group = FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton18", "FGruCli", "SpeedButton19",
                                      QStringLiteral("FILTRAR POR GRUPO"));
    // orderReports::filters does not handle the class, which belongs to the order's items;
    // readOrders applies it under the name "productClass".
    FilterSpec cla = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15",
                                    QStringLiteral("FILTRAR CLASSE"));
    cla.needsCompanyMessage = QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!");
    cla.steeredByCompany = true;
    // Matched against the order's own COLECAO, since gather098 calls filters with its defaults.
    FilterSpec col = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12",
                                    QStringLiteral("FILTRAR COLEÇÃO (Pedidos)"), "FilColR");
    col.memoAlways = true;
    col.steeredByCompany = true;
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter(), group, cla, col};
    // The sequence within each choice gives its numbers; for kQuantity the code tests for 1, Por
    // Quantidade.
    d.options = {
        OptionSpec::choice(kSituation, QStringLiteral("Situação dos pedidos"), kSituations, 0),
        OptionSpec::choice(kListing, QStringLiteral("Relatório por"), kListings, 0),
        OptionSpec::choice(kQuantity, QStringLiteral("Opção Valor/Quantideade"),
                           {QStringLiteral("Por Valor do pedido"), QStringLiteral("Por Quantidade")}, 0),
        OptionSpec::check(kClosedZero, QStringLiteral("Se o pedido estiver fechado zerar o saldo da comisão")),
    };
    d.stoppable = false;
    d.gather = gather098;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("order_situation_098.json"));
        c.sortKeys = sortKeys(q);
        const int listing = q.choice(kListing);
        // One template serves the three listings, and these memos carry the wording that differs
        // between them.
        c.memos.insert(QStringLiteral("SitPedR"), kTitles.value(listing));
        c.memos.insert(QStringLiteral("DatFatPedR"), kDateTitles.value(listing));
        c.memos.insert(QStringLiteral("ValQtdR"), q.choice(kQuantity) == 1 ? QStringLiteral("Qtd.") : QStringLiteral("ValPed."));
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        const bool pieces = q.choice(kQuantity) == 1;
        const int listing = q.choice(kListing);
        SheetLayout s;
        s.baseName = QStringLiteral("SituacaoPedidos");
        // The counterpart of ownFilterLines for the workbook, with its own wording for an unset
        // filter.
        auto line = [&](const char* kind, const char* none) {
            return q.code(QLatin1String(kind)) != 0 ? q.label(QLatin1String(kind)) : QString::fromUtf8(none);
        };
        s.headLines = {kSheetTitles.value(listing), line("company", "SEM FILTRO REPRESENTADA"),
                       line("customer", "SEM FILTRO CLIENTE"), line("seller", "SEM FILTRO VENDEDOR"), q.periodText()};
        s.titleRow = 7;
        s.firstDataRow = 9;
        // the print sums the values, the workbook does not
        s.totals = false;
        // The column holds the order, forecast or invoicing date, so its heading has to follow the
        // listing.
        s.titles.insert(QStringLiteral("DataPedido"), kSheetDates.value(listing));
        // the pieces in the value's column where they are asked
        if (pieces) {
            s.titles.insert(QStringLiteral("ValorPedido"), QStringLiteral("QTD."));
            // The column is declared with the money format, so without this 12 pieces would show
            // as an amount in R$.
            s.formats.insert(QStringLiteral("ValorPedido"), QStringLiteral("#,##0"));
        }
        s.sortKeys = sortKeys(q);
        return s;
    };
    return d;
}

} // namespace
} // namespace situation

const ReportDefinition& orderSituation098()
{
    // Built once, on the first call. make098 must not call back here, though gather098 may, since
    // it runs later. make098 also copies the lists above, so a call from another file's static
    // initialization could come before they are built.
    static const ReportDefinition d = situation::make098();
    return d;
}

} // namespace reports
