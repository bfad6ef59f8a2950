/*
 * Describes two reports, one of orders and one of quotes, as columns, filters, options and
 * callbacks for the report frame to use. Both definitions share the column list, the basic
 * filters, the head lines and the mail, and both pass their rows' gathering to confirmed::gather
 * with a different source. The layout and sheet callbacks then turn the request into a template,
 * sort keys, memos and a workbook shape. Columns are referred to by name in those callbacks, so a
 * name has to agree in each place. Each definition is built at its first request and then shared
 * by reference.
 */
#include "reports/orders/confirmed_documents.h"

#include "reports/frame/report_run.h"
#include "reports/frame/report_window.h"

#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "registries/option_string.h"
#include "ui/calendar_dates.h"
#include "ui/lookup_filter.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initReportTemplates() { Q_INIT_RESOURCE(report_templates); }

namespace reports {

namespace {

QString templatePath(const QString& file)
{
    // The comma expression runs the registration for its effect and yields true, and the static
    // local makes that happen once, before the first path is returned. Without it the ":/reports/"
    // files could be absent from a statically linked program.
    static const bool once = (initReportTemplates(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/") + file;
}

const QStringList kStatusItems = {QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                                  QStringLiteral("Cancelado"), QStringLiteral("Todos")};
// Same order as the `situations` texts in make167, which are read with the index chosen here.
const QStringList kQuoteSituations = {QStringLiteral("Todos"), QStringLiteral("Os transformados em pedidos"),
                                      QStringLiteral("Os não transformandos em pedidos")};
const QStringList kStates = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                             "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// `group` appends the customer group filter, and `collectionNeedsCompany` gives the collection
// filter its message for a missing company. The orders' window passes true for both, the quotes'
// window false for both.
QList<FilterSpec> frameFilters(bool group, bool collectionNeedsCompany)
{
    QList<FilterSpec> f;
    f << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1", QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR");
    f << FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7", QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR");
    f << FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5", QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR");
    FilterSpec col = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12", QStringLiteral("FILTRAR COLEÇÃO"), "FilColR");
    col.memoAlways = true;
    col.steeredByCompany = true;
    if (collectionNeedsCompany)
        col.needsCompanyMessage = QStringLiteral("VC DEVE SELECIONAR AO MENOS UMA REPRESENTADA!!!");
    f << col;
    if (group)
        f << FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton13", "FGru", "SpeedButton14", QStringLiteral("FILTRAR POR GRUPO"));
    return f;
}

// Kept in the MailSpec as a function, so the text is composed from the request it is called with
// and not when the definition is built.
QString periodBody(const ReportRequest& q, const QString& agency)
{
    return QStringLiteral("Pedido efetivado no período: ") + q.fromText + QStringLiteral(" A ") + q.toText +
           QStringLiteral(" - ") + agency;
}

// Both windows mail their PDF to the agency with the same words.
MailSpec periodMail()
{
    MailSpec m;
    m.subject = QStringLiteral("Pedido efetivado no período ");
    m.body = periodBody;
    return m;
}

// Five lines, shared by both workbooks. The orders' sheet adds a sixth and puts its titles one row
// lower (8 against 7), so a line added here also moves titleRow and firstDataRow in both sheets.
QStringList headLines(const QString& title, const ReportRequest& q)
{
    return {title, q.periodText(), QStringLiteral("REPRESENTADA: ") + q.label(QStringLiteral("company")),
            QStringLiteral("CLIENTE: ") + q.label(QStringLiteral("customer")),
            QStringLiteral("VENDEDOR: ") + q.label(QStringLiteral("seller"))};
}

const QString kPieces = QStringLiteral("0");

// " ##,###,##0"
QString countText(int n)
{
    return QStringLiteral(" ") + Money::fromInt(n).toString(0);
}
// The inner quotes are part of the number format: they keep R$ as literal text in the cell, which
// itself stays a number that can be summed.
const QString kMoney = QStringLiteral("\"R$ \"#,##0.00");

// The columns of both windows' results (orders and quotes).
ReportColumns confirmedColumns()
{
    using C = ReportColumn;
    // These names are a contract: sortKeys, leftOut, titles and totalFormats below repeat them as
    // plain text, so the compiler does not notice a renamed column. Columns given one argument,
    // such as Ordem, carry no heading.
    return {C::integer("PEDIDO", "PEDIDO"),
            C::date("DataPedido", "DATA").inSheet(QStringLiteral("dd mm yyyy")),
            C::text("CLIENTE", "CLIENTE"),
            C::text("Cnpj", "CNPJ"),
            C::text("REPRESENTADA", "REPRESETNADA").grouped(),
            C::decimal("QTD", "QTD.", "#,##0").inSheet(kPieces).summed(),
            C::money("ValorPedido", "TOTAL").inSheet(kMoney).summed(),
            C::integer("CodCla", "COD.CLA"),
            C::text("Classe", "CLASSE"),
            C::text("VENDEDOR", "VENDEDOR"),
            C::dayText("DataEntrega", "DATA ENTREGA"),
            C::text("CondicaoPagamento", "CONDIÇÃO DE PAGAMENTO"),
            C::text("Cidade", "MUNICÍPIO"),
            C::text("Uf", "U.F."),
            C::text("SITUACAO", "SITUAÇÃO FATURAMENTO"),
            C::text("Referencia", "TAB. REFERÊNCIA"),
            C::text("Observacao", "OBS.DO PEDIDO"),
            C::text("OrdCom", "ORD.COM."),
            C::text("Colecao", "COLEÇÃO"),
            // the date break's key (the day, then the number)
            C::text("DatPed", "DT.PED.").grouped(),
            C::text("Ordem"),
            C::text("DesMul"),
            C::integer("PEDIDOVENDEDOR")};
}

// The orders' items (TCorPed).
ReportColumns confirmedItemColumns()
{
    using C = ReportColumn;
    // Used by the orders' definition alone, for the print with items, where one order can take
    // several rows.
    return {C::integer("PEDIDO", "PEDIDO"),
            C::date("DatPedido", "DT.PED."),
            C::text("NomCliente", "CLIENTE"),
            C::text("CIDADE", "CIDADE"),
            C::text("UF", "UF"),
            C::text("PRODUTO", "PRODUTO"),
            C::text("DESCRICAO", "DESCRIÇÃO"),
            C::money("PRECOUNITARIO", "PREÇO").summed(),
            C::decimal("QTDTOTAL", "QTD.", "#,##0").summed()};
}

// The columns the prints show and the workbooks do not.
const QStringList kPrintOnly = {QStringLiteral("OrdCom"), QStringLiteral("Colecao"), QStringLiteral("DatPed")};

ReportDefinition make053()
{
    using confirmed::kForecast;
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet053");
    // No control on the panel sets this option; sheetRequest turns it on in the workbook's copy of
    // the request.
    d.codeOptions = {confirmed::kForSheet};
    d.title = QStringLiteral("Relatório de pedidos efetivados no período - 053");
    // nothing gathered prints the titles, headings and a total of 0
    d.printsWhenEmpty = true;
    d.columns = confirmedColumns();
    d.itemColumns = confirmedItemColumns();
    d.filters = frameFilters(true, true);
    // Appended after the shared filters because the quotes' window does not offer it. Like the
    // collection, it depends on the chosen company.
    FilterSpec cla = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton16", "LC", "SpeedButton19", QStringLiteral("FILTRAR CLASSE"));
    cla.needsCompanyMessage = QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA!!!");
    cla.steeredByCompany = true;
    d.filters << cla;
    OptionSpec product = OptionSpec::text(confirmed::kProduct, QStringLiteral("Prod.para pesquisa (Selecione a repres.)"), 20);
    product.escTo = 1;
    // The typed percentage becomes a divisor, not a subtraction: 5 gives the factor 1.05, so an
    // order of 105.00 is listed as 100.00. The characters given here are the digits and the
    // decimal comma, without a sign.
    OptionSpec freight = OptionSpec::text(confirmed::kFreight, confirmed::kFreightCaption, 10,
                                          QStringLiteral("0123456789,"));
    freight.escTo = 2;
    freight.number = true;
    d.options = {
        product,
        OptionSpec::list(confirmed::kUf, QStringLiteral("Selecione a U.F."), kStates),
        freight,
        OptionSpec::choice(confirmed::kStatus, QStringLiteral("Selec.o STATUS"), kStatusItems, 4),
        OptionSpec::check(confirmed::kNoTaxes, QStringLiteral("Sem Ipi e ST")),
        OptionSpec::check(confirmed::kWithItems, QStringLiteral("Com itens")),
        OptionSpec::check(confirmed::kNoCompanyBreak, QStringLiteral("Sem quebra por representada")),
        OptionSpec::check(confirmed::kDateBreak, QStringLiteral("Quebra por data do pedido")),
        OptionSpec::check(kForecast, QStringLiteral("Pela data de previsão de faturamento")),
        OptionSpec::check(confirmed::kSellerColumn, QStringLiteral("Vendedor no relatório (sem coleção)")),
        OptionSpec::check(confirmed::kTableColumn, QStringLiteral("Tab.Preço no relatório (sem coleção)")),
    };
    // the seller's and the price table's columns share one place on the line: ticking one unticks the other
    d.hooks.panelBuilt = [](ReportWindow& w) { w.untickEachOther(confirmed::kSellerColumn, confirmed::kTableColumn); };
    d.citySelection = true;
    d.mailOption = true;
    // Returns the first refusal that applies, or an empty text when the request is acceptable. The
    // tests on the request come first and the product lookup, which needs the database, last.
    d.check = [](const ReportRequest& q, TDMTab& dm) -> QString {
        // The layout looks at items and date break before the forecast. Without this refusal and
        // the next, a forecast request would land on a template chosen with no regard to the
        // forecast.
        if (q.ticked(kForecast) && q.ticked(confirmed::kDateBreak))
            return QStringLiteral("Combinação Quebra Data x Por faturamento inválido!!!");
        if (q.ticked(confirmed::kWithItems) && q.ticked(kForecast))
            return QStringLiteral("POR DATA DE PREVISÃO DE ENTREGA NÃO PODE SER COM ITEM");
        // Code 0 stands for no company chosen.
        if (q.ticked(kForecast) && q.code(QStringLiteral("company")) == 0)
            return QStringLiteral("VOCÊ DEVE SELECIONAR UMA REPRESENTADA");
        // Trimmed first, so a field holding just blanks counts as no product and skips the lookup.
        const QString product = q.text(confirmed::kProduct).trimmed();
        if (!product.isEmpty()) {
            if (q.code(QStringLiteral("company")) == 0)
                return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA");
            // the typed code is the company's product
            if (!confirmed::companyMakes(dm, q.code(QStringLiteral("company")), product))
                return QStringLiteral("Produto não encontrado!!");
        }
        return {};
    };
    d.gather = [](ReportRun& run) { return confirmed::gather(run, confirmed::Source::Orders); };
    // The order of the branches is the precedence of the ticks: items, then date break, then no
    // company break, then the standard print. With items and date break both ticked, the items'
    // print is chosen.
    d.layout = [](const ReportRequest& q, const ReportResult& r) {
        LayoutChoice c;
        const bool forecast = q.ticked(kForecast);
        // With nothing gathered a missing total reads as 0, so the memo still shows a count.
        c.memos.insert(QStringLiteral("TotPedR"), countText(r.totals.value(QStringLiteral("TotPed")).toInt()));
        if (q.ticked(confirmed::kWithItems)) {
            c.templatePath = templatePath(QStringLiteral("confirmed_orders_items_053.json"));
            // The items' print reads another dataset, so the dataset name and the items flag have
            // to be set together.
            c.dataset = QStringLiteral("frxDBDatasetCorPed");
            c.items = true;
            c.mailable = false;
            c.sortKeys = {QStringLiteral("PEDIDO")};
        } else if (q.ticked(confirmed::kDateBreak)) {
            c.templatePath = templatePath(QStringLiteral("confirmed_orders_by_date_053.json"));
            // DatPed is text, yet sorts by day and number because the number is zero-filled: order
            // 45 of 5 March 2024 gives 202403050000045, before order 1200 with 202403050001200.
            // Unpadded, "45" would come after "1200".
            c.sortKeys = {QStringLiteral("DatPed")};
            // the pieces' totals under a date carry places, in this layout alone
            c.totalFormats.insert(QStringLiteral("QTD"), QStringLiteral("#,##0.00"));
        } else if (q.ticked(confirmed::kNoCompanyBreak) && !forecast) {
            // With the forecast ticked this choice is passed over and the standard print below is
            // used; the check has by then required a company.
            c.templatePath = templatePath(QStringLiteral("confirmed_orders_plain_053.json"));
            c.sortKeys = {QStringLiteral("PEDIDO")};
        } else {
            c.templatePath = templatePath(QStringLiteral("confirmed_orders_053.json"));
            // The forecast sorts by two columns, company and then date; otherwise the single text
            // key Ordem gives the order.
            c.sortKeys = forecast ? QStringList{QStringLiteral("REPRESENTADA"), QStringLiteral("DataPedido")}
                                  : QStringList{QStringLiteral("Ordem")};
            c.memos.insert(QStringLiteral("SITMEM"), kStatusItems.value(q.options.value(confirmed::kStatus, 4).toInt()));
            // One heading for the shared place on the line: seller first, then price table, and
            // the collection when neither is ticked.
            c.memos.insert(QStringLiteral("CabCol"), q.ticked(confirmed::kSellerColumn) ? QStringLiteral("VENDEDOR")
                                                     : q.ticked(confirmed::kTableColumn) ? QStringLiteral("TAB.PREÇO")
                                                                                         : QStringLiteral("COLEÇÃO"));
            c.memos.insert(QStringLiteral("Memo6"), forecast ? QStringLiteral("Data Fat.") : QStringLiteral("DT.PED. "));
            // The class is named just for a forecast with a class chosen; in the other cases the
            // memo receives an empty text.
            c.memos.insert(QStringLiteral("ClasseRel"),
                           forecast && q.code(QStringLiteral("productClass")) != 0 ? q.label(QStringLiteral("productClass")) : QString());
        }
        return c;
    };
    // the workbook lists the orders by order date whatever the mode
    d.sheetRequest = [](const ReportRequest& q) {
        // Works on a copy, so the print's own request keeps its ticks. Period, filters, status and
        // the seller's tick carry over unchanged, and the sheet callback relies on the last two.
        ReportRequest s = q;
        s.options.insert(kForecast, false);
        s.options.insert(confirmed::kWithItems, false);
        s.options.insert(confirmed::kForSheet, true);
        return s;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("PedidosEfetivados");
        s.headLines = headLines(QStringLiteral("PEDIDOS EFETIVADOS NO PERÍODO"), q);
        // The sixth head line, which is why the titles start at row 8 here.
        s.headLines << QStringLiteral("SIT.PEDIDO: ") + kStatusItems.value(q.options.value(confirmed::kStatus, 4).toInt());
        s.titleRow = 8;
        s.firstDataRow = 10;
        s.leftOut = kPrintOnly;
        // The seller's column reaches the workbook under the same tick that shows it in print.
        if (!q.ticked(confirmed::kSellerColumn))
            s.leftOut << QStringLiteral("VENDEDOR");
        s.sortKeys = {QStringLiteral("PEDIDO")};
        return s;
    };
    d.mail = periodMail();
    return d;
}

ReportDefinition make167()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet167");
    // Neither option is on this window's panel; the gathering is the one shared with the orders'
    // window, whose panel does have the product field.
    d.codeOptions = {confirmed::kForSheet, confirmed::kProduct};
    d.title = QStringLiteral("Relatório de orçamentos efetivados no período - 167");
    // a period without quotes still previews the report, as every print does
    d.printsWhenEmpty = true;
    d.columns = confirmedColumns();
    // No customer group here, and the collection filter carries no message asking for a company.
    d.filters = frameFilters(false, false);
    d.options = {
        OptionSpec::choice(confirmed::kQuoteSituation, QStringLiteral("Situação dos orçamentos"), kQuoteSituations, 0),
        OptionSpec::list(confirmed::kUf, QStringLiteral("Selecione a U.F."), kStates),
        OptionSpec::check(confirmed::kNoTaxes, QStringLiteral("Sem Ipi e ST")),
    };
    d.citySelection = true;
    d.mailOption = true;
    d.gather = [](ReportRun& run) { return confirmed::gather(run, confirmed::Source::Quotes); };
    // One template and one sort key whatever is ticked; the options change the memo texts and the
    // gathering, not the layout.
    d.layout = [](const ReportRequest& q, const ReportResult& r) {
        LayoutChoice c;
        c.templatePath = templatePath(QStringLiteral("confirmed_quotes_167.json"));
        c.dataset = QStringLiteral("frxDBDatasetOrcCap");
        c.sortKeys = {QStringLiteral("Ordem")};
        // Indexed by the panel's choice, so the three texts must keep the order of
        // kQuoteSituations: 1 is the quotes turned into orders in both lists.
        static const QStringList situations = {QStringLiteral("TODOS OS ORÇAMENTOS"),
                                               QStringLiteral("OS ORÇAMENTOS TRNSNFORMADOS EM PEDIDOS"),
                                               QStringLiteral("OS ORÇAMENTOS NÃO TRNSNFORMADOS EM PEDIDOS")};
        c.memos.insert(QStringLiteral("SitOrc"), situations.value(q.choice(confirmed::kQuoteSituation)));
        c.memos.insert(QStringLiteral("TotPedR"), countText(r.totals.value(QStringLiteral("TotPed")).toInt()));
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("OrcamentosEfetivados");
        s.headLines = headLines(QStringLiteral("PEDIDOS EFETIVADOS NO PERÍODO"), q);
        // One row higher than in the orders' workbook, as there is no status line among the head
        // lines.
        s.titleRow = 7;
        s.firstDataRow = 9;
        // the quotes' has no CNPJ, seller, state, situation, table or remarks
        s.leftOut = kPrintOnly;
        // Appending changes this sheet's own list; kPrintOnly stays as it is for the orders'
        // workbook. Together nine columns are left out.
        s.leftOut << QStringLiteral("Cnpj") << QStringLiteral("VENDEDOR") << QStringLiteral("Uf") << QStringLiteral("SITUACAO")
                  << QStringLiteral("Referencia") << QStringLiteral("Observacao");
        // Replaces the heading in this workbook alone; the shared column list keeps its own for
        // the orders.
        s.titles.insert(QStringLiteral("DataEntrega"), QStringLiteral("PREVISÃO DE FATURAMENTO"));
        s.titles.insert(QStringLiteral("Cidade"), QString());
        s.sortKeys = {QStringLiteral("PEDIDO")};
        return s;
    };
    // periodMail builds a new spec at each call, so the change to `archival` below stays with the
    // quotes. It has to follow this assignment, which would otherwise overwrite it.
    d.mail = periodMail();
    // the quotes' PDF is a plain one
    d.mail->archival = false;
    return d;
}

} // namespace

// The function-local static is built on the first call, once even with several threads, and the
// reference stays valid until the program's static objects are destroyed. The callbacks capture
// nothing, so sharing it between windows carries no state from one run to another.
const ReportDefinition& confirmedOrders053()
{
    static const ReportDefinition d = make053();
    return d;
}

// Shared and built on first use in the same way as the orders' definition, and independent of it.
const ReportDefinition& confirmedQuotes167()
{
    static const ReportDefinition d = make167();
    return d;
}

} // namespace reports
