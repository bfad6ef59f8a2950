/*
 * Turns the results of the statement, the forecast and the comparison into printed reports and
 * workbooks, and the statement also into a mail with its PDF. For print, a result's rows and
 * labels are bound to a layout resource and returned together with the data the pages read later;
 * for a workbook, the same rows are written as cells. The column lists serve both paths, so a
 * field name has to agree between the list, the print's fields and the sheet code. The statement's
 * sheet is laid out by hand because of its company sums and closing block, while the other two go
 * through writeSheet().
 */
#include "reports/commissions/commission_outputs.h"

#include "data/db_error.h"
#include "finance/report_mail.h"
#include "platform/core/app_paths.h"
#include "platform/report/dataset.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "reports/frame/report_run.h"

#include <QDir>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initCommissionLayouts() { Q_INIT_RESOURCE(commission_layouts); }

namespace CommissionOutputs {

namespace {

QString layout(const QString& name)
{
    // A function-local static runs its initialiser once, on the first call, so the layouts are
    // registered before the first path is handed out.
    static const bool once = (initCommissionLayouts(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/commissions/") + name;
}

// An unread amount becomes a null value in print, so it stays distinct from a real 0; the
// workbooks write 0 instead.
QVariant cell(const std::optional<Money>& v) { return v ? QVariant(v->toDouble()) : QVariant(); }

// The quoted part is literal text in the number format: with Brazilian separators, 1234.5 shows as
// R$ 1.234,50.
const QString kRealFormat = QStringLiteral("\"R$ \"#,##0.00");

// Rows and columns from 1, as the Parts count them.
struct Sheet {
    sheet::XlsxWriter w;
    // The writer counts from 0, so row 1, column 1 here is its cell 0, 0. Calls made directly on
    // `w` must subtract the 1 themselves.
    void text(int row, int col, const QString& t) { w.setText(row - 1, col - 1, t); }
    void number(int row, int col, const std::optional<Money>& v, const QString& format)
    {
        w.setNumber(row - 1, col - 1, v.value_or(Money()).toDouble(), format);
    }
};

// The agency's name as the reports' title datasets carry it.
struct Agency {
    // Has a single row and stands on it from the start, so NOME can be read without anyone moving
    // through the dataset.
    report::MemoryDataset ds{{QStringLiteral("NOME")}};
    explicit Agency(const QString& name)
    {
        ds.addRow({name});
        ds.setCurrentRow(0);
    }
};

// A result's rows read in place by the report, a field at a time: the rows are shared with the
// result (no copy), and the pages drawn later read them while they last.
template <class Row>
class ResultRows : public report::IndexedDataset {
public:
    // A field by its name and how a row gives it.
    using Field = std::pair<QString, QVariant (*)(const Row&)>;
    // The getters are plain function pointers, so a field can only be given by a lambda without
    // captures; everything it needs must come from the row.
    ResultRows(QList<Row> rows, QList<Field> fields) : rows_(std::move(rows)), fields_(std::move(fields)) {}

    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int index) const override { return index >= 0 && index < fields_.size() ? fields_.at(index).first : QString(); }
    using Dataset::value;
    QVariant value(int index) const override
    {
        // Without a current row, or with an index outside the field list, the answer is a null
        // value instead of an out-of-range read.
        return hasRow() && index >= 0 && index < fields_.size() ? fields_.at(index).second(rows_.at(row_)) : QVariant();
    }

protected:
    int rows() const override { return int(rows_.size()); }

private:
    QList<Row> rows_;
    QList<Field> fields_;
};

// What the pages drawn on demand read: the rows and the agency's name.
template <class Row>
struct CommissionPages {
    // The report keeps the addresses of these members, so the object must stay in place for as
    // long as pages may be drawn.
    ResultRows<Row> rows;
    Agency agency;
};

// Binds the datasets by address and returns the report with its share of the data. Moving the
// shared pointer does not move the object it points to, so the addresses given to setDataset()
// stay good after the return.
template <class Row>
ReportToLay lay(report::Report&& rep, std::shared_ptr<CommissionPages<Row>> data, const QString& rowsName, const QDate& printDate)
{
    rep.setDataset(rowsName, &data->rows);
    rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &data->agency.ds);
    // An invalid date leaves the print date as the report has it.
    if (printDate.isValid())
        rep.setPrintDate(printDate);
    return {std::move(rep), std::move(data)};
}

} // namespace

// Only the exact no-filter label is replaced. The statement and the comparison pass a text saying
// there is no filter, and the forecast passes a blank.
QString filterMemo(const QString& label, const QString& fallback) { return label == kNoFilter ? fallback : label; }

ReportToLay statementReport(const CommissionStatementResult& r, const CommissionReportLabels& l, const QDate& printDate)
{
    using Row = CommissionStatementRow;
    // The rows are shared with the result and the getters run only when a page asks for a field.
    // The customer's city is not among these fields, though the sheet has a column for it.
    auto data = std::make_shared<CommissionPages<Row>>(CommissionPages<Row>{
        {r.rows,
         {{QStringLiteral("Representada"), [](const Row& row) -> QVariant { return row.representada; }},
          {QStringLiteral("PEDIDO"), [](const Row& row) -> QVariant { return row.pedido; }},
          {QStringLiteral("DATAPEDIDO"), [](const Row& row) -> QVariant { return row.dataPedido; }},
          {QStringLiteral("NF"), [](const Row& row) -> QVariant { return row.nf; }},
          {QStringLiteral("Cliente"), [](const Row& row) -> QVariant { return row.cliente; }},
          {QStringLiteral("ValorPedido"), [](const Row& row) -> QVariant { return cell(row.valorPedido); }},
          {QStringLiteral("ValorEntregue"), [](const Row& row) -> QVariant { return cell(row.valorEntregue); }},
          {QStringLiteral("PerRep"), [](const Row& row) -> QVariant { return cell(row.perRep); }},
          {QStringLiteral("PerVen"), [](const Row& row) -> QVariant { return cell(row.perVen); }},
          {QStringLiteral("ComissaVendedor"), [](const Row& row) -> QVariant { return cell(row.comissaVendedor); }},
          {QStringLiteral("ComissaoPedido"), [](const Row& row) -> QVariant { return cell(row.comissaoPedido); }},
          {QStringLiteral("PedRep"), [](const Row& row) -> QVariant { return row.pedRep; }}}},
        Agency(l.agency)});

    report::Report rep = report::Report::fromFile(layout(QStringLiteral("commission_statement_078.json")));
    reports::applyColumnFormats(rep, QStringLiteral("frxDBDatasetComVen"), statementColumns());
    rep.text(QStringLiteral("PeriodoRel")).setText(l.period());
    rep.text(QStringLiteral("FilRepR")).setText(filterMemo(l.companyLabel, QStringLiteral("Sem Filtro Representada")));
    rep.text(QStringLiteral("FilVenR")).setText(filterMemo(l.sellerLabel, QStringLiteral("Sem Filtro Vendedor")));
    rep.text(QStringLiteral("Obs")).setText(l.obs);
    // These figures come ready from the result; nothing is summed again here, so print and sheet
    // show the same closing amounts.
    const CommissionFigures& f = r.figures;
    rep.text(QStringLiteral("Total")).setText(f.p.toString(2));
    rep.text(QStringLiteral("TotDeb")).setText(f.d.toString(2));
    rep.text(QStringLiteral("TotCre")).setText(f.k.toString(2));
    rep.text(QStringLiteral("T2")).setText(f.t12.toString(2));
    rep.text(QStringLiteral("T4")).setText(f.l.toString(2));
    // a double: rounded once, to the cents it shows
    rep.text(QStringLiteral("TotImpR")).setText(report::formatNumber(f.totImp, QStringLiteral("#,##0.00")));
    // The label and its amount go together. The same flag decides whether the sheet has its 1/12
    // line.
    rep.text(QStringLiteral("T1")).setVisible(l.ag);
    rep.text(QStringLiteral("T2")).setVisible(l.ag);
    // Each option hides a column as a set: its heading, its values and, where listed, its sums. A
    // new object that belongs to one of these columns has to be added to its set, or it would stay
    // on the page alone.
    const struct {
        bool hide;
        QStringList objects;
    } boxes[] = {
        {l.hideValPed, {QStringLiteral("CabVlPedidoFR"), QStringLiteral("ValFR"), QStringLiteral("Memo12")}},
        {l.hideComRep, {QStringLiteral("CabPerRepFR"), QStringLiteral("PerRepFR")}},
        {l.hideComVen, {QStringLiteral("CabPerVenFR"), QStringLiteral("PerVenFR")}},
        {l.hideValComRep,
         {QStringLiteral("CabValComRep"), QStringLiteral("ValComRepFR"), QStringLiteral("SomaValComRepFR"),
          QStringLiteral("SomaGeralValComRepFR")}},
    };
    for (const auto& box : boxes)
        for (const QString& name : box.objects)
            rep.text(name).setVisible(!box.hide);
    return lay(std::move(rep), std::move(data), QStringLiteral("frxDBDatasetComVen"), printDate);
}

ReportToLay forecastReport(const CommissionForecastResult& r, const CommissionReportLabels& l, const QDate& printDate)
{
    using Row = CommissionForecastRow;
    // The forecast's amounts are plain Money, so an order value that could not be computed prints
    // as 0 and not as a blank.
    auto data = std::make_shared<CommissionPages<Row>>(CommissionPages<Row>{
        {r.rows,
         {{QStringLiteral("PEDIDO"), [](const Row& row) -> QVariant { return row.pedido; }},
          {QStringLiteral("DataPedido"), [](const Row& row) -> QVariant { return row.dataPedido; }},
          {QStringLiteral("CLIENTE"), [](const Row& row) -> QVariant { return row.cliente; }},
          {QStringLiteral("REPRESENTADA"), [](const Row& row) -> QVariant { return row.representada; }},
          {QStringLiteral("ValorPedido"), [](const Row& row) -> QVariant { return row.valorPedido.toDouble(); }},
          {QStringLiteral("ValorComissao"), [](const Row& row) -> QVariant { return row.valorComissao.toDouble(); }}}},
        Agency(l.agency)});
    report::Report rep = report::Report::fromFile(layout(QStringLiteral("commission_forecast_063.json")));
    reports::applyColumnFormats(rep, QStringLiteral("frxDBDatasetCapPed"), forecastColumns());
    rep.text(QStringLiteral("PeriodoRel")).setText(l.period());
    rep.text(QStringLiteral("FilVenR")).setText(filterMemo(l.sellerLabel, QString()));
    rep.text(QStringLiteral("FilRepR")).setText(filterMemo(l.companyLabel, QString()));
    rep.text(QStringLiteral("FilCliR")).setText(filterMemo(l.customerLabel, QString()));
    return lay(std::move(rep), std::move(data), QStringLiteral("frxDBDatasetCapPed"), printDate);
}

ReportToLay comparisonReport(const CommissionComparisonResult& r, const CommissionReportLabels& l, bool bySeller,
                             const QDate& printDate)
{
    using Row = CommissionComparisonRow;
    auto data = std::make_shared<CommissionPages<Row>>(CommissionPages<Row>{
        {r.rows,
         {{QStringLiteral("PEDIDO"), [](const Row& row) -> QVariant { return row.pedido; }},
          {QStringLiteral("DATAPEDIDO"), [](const Row& row) -> QVariant { return row.dataPedido; }},
          {QStringLiteral("NF"), [](const Row& row) -> QVariant { return row.nf; }},
          {QStringLiteral("Representada"), [](const Row& row) -> QVariant { return row.representada; }},
          {QStringLiteral("ValorPedido"), [](const Row& row) -> QVariant { return cell(row.valorPedido); }},
          {QStringLiteral("PerRep"), [](const Row& row) -> QVariant { return cell(row.perRep); }},
          {QStringLiteral("PerVen"), [](const Row& row) -> QVariant { return cell(row.perVen); }},
          {QStringLiteral("ValorEntregue"), [](const Row& row) -> QVariant { return cell(row.valorEntregue); }},
          {QStringLiteral("ComissaoPedido"), [](const Row& row) -> QVariant { return cell(row.comissaoPedido); }},
          {QStringLiteral("ComissaVendedor"), [](const Row& row) -> QVariant { return cell(row.comissaVendedor); }},
          {QStringLiteral("Cliente"), [](const Row& row) -> QVariant { return row.cliente; }},
          {QStringLiteral("Vendedor"), [](const Row& row) -> QVariant { return row.vendedor; }}}},
        Agency(l.agency)});
    // The flag only picks the layout. The rows are printed in the order the result holds them, so
    // it has to match the grouping the result was run with.
    report::Report rep = report::Report::fromFile(
        layout(bySeller ? QStringLiteral("commission_comparison_131_vendedor.json") : QStringLiteral("commission_comparison_131.json")));
    reports::applyColumnFormats(rep, QStringLiteral("frxDBDatasetComVen"), comparisonColumns());
    rep.text(QStringLiteral("PeriodoRel")).setText(l.period());
    rep.text(QStringLiteral("FilVenR")).setText(filterMemo(l.sellerLabel, QStringLiteral("Sem Filtro Vendedor")));
    rep.text(QStringLiteral("FilRepR")).setText(filterMemo(l.companyLabel, QStringLiteral("Sem Filtro Representada")));
    // Commission received less commission paid, from the result's own sums: 500 received and 200
    // paid shows 300.00, and a negative amount means more was paid than received.
    rep.text(QStringLiteral("Diferenca")).setText(r.difference().toString(2));
    return lay(std::move(rep), std::move(data), QStringLiteral("frxDBDatasetComVen"), printDate);
}

report::PreparedReport statement(const CommissionStatementResult& r, const CommissionReportLabels& l, const QDate& printDate)
{
    return statementReport(r, l, printDate).onDemand();
}

report::PreparedReport forecast(const CommissionForecastResult& r, const CommissionReportLabels& l, const QDate& printDate)
{
    return forecastReport(r, l, printDate).onDemand();
}

report::PreparedReport comparison(const CommissionComparisonResult& r, const CommissionReportLabels& l, bool bySeller,
                                  const QDate& printDate)
{
    return comparisonReport(r, l, bySeller, printDate).onDemand();
}

// statementLayout() relies on the missing caption of Representada: it adds that column by hand and
// then takes the columns that have a caption. Giving it a caption here would list it twice.
reports::ReportColumns statementColumns()
{
    using C = reports::ReportColumn;
    // the company's column has no title
    return {C::text("Representada").grouped(),
            C::integer("PEDIDO", "PEDIDO"),
            C::date("DATAPEDIDO", "DT.PAGAMENTO").inSheet(QStringLiteral("dd mm yyyy")),
            C::text("NF", "TITULO"),
            C::text("PedRep", "ORDEM COMPRA"),
            C::text("Cliente", "NOME CLIENTE"),
            C::text("CidCli", "CIDADE CLIENTE"),
            C::money("ValorPedido", "VAL.PEDIDO", "#,##0.00").summed(),
            C::decimal("PerRep", "PERC.REP.", "0.00"),
            C::decimal("PerVen", "PERC,VEND.", "0.00"),
            C::money("ValorEntregue", "VAL.PAGTO.", "#,##0.00").summed(),
            C::money("ComissaoPedido", "COM.REPRESENTANTE", "#,##0.00").summed(),
            C::money("ComissaVendedor", "COM.VENDEDOR", "#,##0.00").summed()};
}

reports::SheetLayout statementLayout(const CommissionReportLabels& l)
{
    using reports::SheetColumn;
    reports::SheetLayout s;
    s.baseName = QStringLiteral("ComVen");
    // Four lines from row 1 fill rows 1 to 4, with the titles on row 5 right below. One more line
    // here would land on the titles unless titleRow and firstDataRow move too.
    s.headLines = {QStringLiteral("COMISSÃO EFETIVADAS"), l.period(), QStringLiteral("REP.:  ") + l.companyLabel,
                   QStringLiteral("VEND.: ") + l.sellerLabel};
    s.headRow = 1;
    s.titleRow = 5;
    s.firstDataRow = 6;
    s.totals = false; // the company totals and the closing block are the statement's own
    // the company's column leads, untitled (it holds the company's name on its first line)
    s.columns = {SheetColumn::of("Representada")};
    for (const reports::ReportColumn& c : statementColumns().list)
        if (!c.caption.isEmpty())
            s.columns << SheetColumn::of(c.name);
    return s;
}

sheet::XlsxWriter statementSheet(const CommissionStatementResult& r, const CommissionReportLabels& l)
{
    // Builds the sheet cell by cell: headings, titles, the rows with sums at each change of
    // company, then the closing block. Columns are looked up by field name, so their order can
    // change in the layout without touching the rows' code.
    const reports::SheetLayout layout = reports::resolveSheet(statementColumns(), statementLayout(l));
    // 1-based, as the rows are counted here
    const auto column = [&](const char* field) {
        for (int c = 0; c < layout.columns.size(); ++c)
            if (layout.columns.at(c).field == QLatin1String(field))
                return c + 1;
        // 0 means the field is not in the layout. The callers subtract 1 and use the result as an
        // index, so they may only ask for fields the layout has.
        return 0;
    };
    const auto format = [&](const char* field) { return layout.columns.at(column(field) - 1).format; };
    Sheet s;
    for (int i = 0; i < layout.headLines.size(); ++i)
        s.text(layout.headRow + i, 1, layout.headLines.at(i));
    for (int c = 0; c < layout.columns.size(); ++c)
        if (!layout.columns.at(c).title.isEmpty())
            s.text(layout.titleRow, c + 1, layout.columns.at(c).title);
    // Writes one value as its column's kind of cell requires. `row` counts from 1, hence the
    // subtractions in the calls that go straight to the writer.
    const auto put = [&](int row, const char* field, const QVariant& v) {
        const int c = column(field);
        const reports::SheetColumn& col = layout.columns.at(c - 1);
        switch (col.cell) {
        case reports::SheetColumn::Cell::Number:
            // Amounts arrive as a Money inside the QVariant and are taken out as they are; other
            // numbers, such as the order number, are converted by Money::fromVariant().
            s.w.setNumber(row - 1, c - 1,
                          v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble()
                                                                       : Money::fromVariant(v).toDouble(),
                          col.format);
            break;
        case reports::SheetColumn::Cell::Date:
            reports::writeDay(s.w, row - 1, c - 1, v, col.format);
            break;
        case reports::SheetColumn::Cell::Text:
            s.text(row, c, v.toString());
            break;
        }
    };
    // an unread figure counts 0
    const auto money = [](const std::optional<Money>& v) { return QVariant::fromValue(v.value_or(Money())); };

    // the sums and the closing block stand one column to the left of the columns they sum
    const int paidSum = column("ValorEntregue") - 1, agencySum = column("ComissaoPedido") - 1,
              sellerSum = column("ComissaVendedor") - 1;
    // `company` starts again at each change of company, while `all` runs to the end and feeds the
    // closing block.
    struct Sums {
        Money entregue, pedido, vendedor;
    } company, all;
    // The amounts move one column left but keep the format of the field they sum. With
    // ValorEntregue in column 11, its sum goes in column 10.
    auto writeSums = [&](int row, const Sums& sums) {
        s.number(row, paidSum, sums.entregue, format("ValorEntregue"));
        s.number(row, agencySum, sums.pedido, format("ComissaoPedido"));
        s.number(row, sellerSum, sums.vendedor, format("ComissaVendedor"));
    };
    int row = layout.firstDataRow;
    // Empty until the first row. A plain 0 could not mark that state, because 0 is the code a row
    // carries when its company does not exist.
    std::optional<int> current;
    for (const auto& line : r.rows) {
        // Compares only with the row before, so the rows must arrive grouped by company: codes 5,
        // 5, 7 start two blocks, but 5, 7, 5 would start three, each with its own sums.
        const bool first = !current || *current != line.codigoRepresentada;
        if (first && current) {
            // The sums take the row right after the company's last one and leave a blank row
            // below. With data on rows 6 and 7 they stand on row 8 and the next company starts on
            // row 10. A company whose paid values sum to 0 gets neither sums nor gap.
            if (!company.entregue.isZero()) {
                writeSums(row, company);
                row += 2;
            }
            company = {};
        }
        current = line.codigoRepresentada;
        // The name shows on the company's first row only; the rows after it get a single space.
        put(row, "Representada", first ? line.representada : QStringLiteral(" "));
        put(row, "PEDIDO", line.pedido);
        put(row, "DATAPEDIDO", line.dataPedido);
        put(row, "NF", line.nf);
        put(row, "PedRep", line.pedRep);
        put(row, "Cliente", line.cliente);
        put(row, "CidCli", line.cidCli);
        put(row, "ValorPedido", money(line.valorPedido));
        put(row, "PerRep", money(line.perRep));
        put(row, "PerVen", money(line.perVen));
        put(row, "ValorEntregue", money(line.valorEntregue));
        put(row, "ComissaoPedido", money(line.comissaoPedido));
        put(row, "ComissaVendedor", money(line.comissaVendedor));
        // Both sums grow together from the same row, and an unread amount adds 0 to each.
        for (Sums* sums : {&company, &all}) {
            sums->entregue += line.valorEntregue.value_or(Money());
            sums->pedido += line.comissaoPedido.value_or(Money());
            sums->vendedor += line.comissaVendedor.value_or(Money());
        }
        ++row;
    }
    // The loop writes sums only when the company changes, so the last company's are written here.
    // A result without rows has a total of 0 and ends with its headings alone.
    if (!all.entregue.isZero()) {
        writeSums(row, company);
        row += 2;
        const CommissionFigures& f = r.figures;
        // One format serves the closing amounts in the seller's column, so they line up with the
        // commissions above them.
        const QString figure = format("ComissaVendedor");
        s.text(row, paidSum, QStringLiteral("COMISSÕES:"));
        s.number(row, agencySum, all.pedido, format("ComissaoPedido"));
        s.number(row, sellerSum, all.vendedor, figure);
        row += 2;
        // Without the flag the line is left out and the block closes up. If the commissions stand
        // on row 10, credit goes on row 13 with the 1/12 line on row 12, or on row 12 without it.
        if (l.ag) {
            s.text(row, paidSum, QStringLiteral("A PAGAR 1/12:"));
            s.number(row, sellerSum, f.t12, figure);
            ++row;
        }
        s.text(row, paidSum, QStringLiteral("Crédito:"));
        s.number(row, sellerSum, f.k, figure);
        ++row;
        s.text(row, paidSum, QStringLiteral("Débito:"));
        s.number(row, sellerSum, f.d, figure);
        row += 2;
        // Taken from the result's figures, not worked out from the credit and debit cells above; a
        // change to those amounts belongs where the figures are made.
        s.text(row, paidSum, QStringLiteral("TOTAL A PAGAR:"));
        s.number(row, sellerSum, f.p, figure);
        ++row;
        s.text(row, paidSum, QStringLiteral("TOTAL IMPOSTO:"));
        s.w.setNumber(row - 1, sellerSum - 1, f.totImp, figure); // the double, for its format to round once
        ++row;
        s.text(row, paidSum, QStringLiteral("LIQUIDO:"));
        s.number(row, sellerSum, f.l, figure);
    }
    // Comes last, when the contents the widths are fitted to have been written.
    s.w.autoFitColumns();
    return s.w;
}

reports::ReportColumns forecastColumns()
{
    using C = reports::ReportColumn;
    // Print formats and sheet columns both start from this list. The names must match the ones
    // forecastSheet() sets and forecastReport() offers, while the captions can change freely.
    return {C::integer("PEDIDO", "PEDIDO"),
            C::date("DataPedido", "DATA").inSheet(QStringLiteral("dd mm yyyy")),
            C::text("CLIENTE", "CLIENTE"),
            C::text("REPRESENTADA", "REPRESETNADA"),
            C::money("ValorPedido", "Val. Pedido").inSheet(kRealFormat).summed(),
            C::money("ValorComissao", "Comissão").inSheet(kRealFormat).summed()};
}

reports::SheetLayout forecastLayout(const CommissionReportLabels& l)
{
    using reports::SheetColumn;
    reports::SheetLayout s;
    s.baseName = QStringLiteral("PrevisaoComissao");
    // Gives five heading lines, with the titles on row 7 and the data from row 9, so row 8 stays
    // free. Neither columns nor headRow are set here; resolveSheet() receives them as the layout
    // has them by default.
    s.headLines = {QStringLiteral("PREVISÃO DE COMISSÃO"), l.companyLabel, l.customerLabel, l.sellerLabel, l.period()};
    s.titleRow = 7;
    s.firstDataRow = 9;
    return s;
}

sheet::XlsxWriter forecastSheet(const CommissionForecastResult& r, const CommissionReportLabels& l)
{
    // The table is built on the same column list that resolveSheet() gets below, so each value set
    // by name finds its column.
    reports::ReportTable t(forecastColumns());
    for (const auto& line : r.rows)
        t.add()
            .set("PEDIDO", line.pedido)
            .set("DataPedido", line.dataPedido)
            .set("CLIENTE", line.cliente)
            .set("REPRESENTADA", line.representada)
            .set("ValorPedido", line.valorPedido)
            .set("ValorComissao", line.valorComissao);
    sheet::XlsxWriter book;
    reports::writeSheet(reports::resolveSheet(forecastColumns(), forecastLayout(l)), t, book);
    return book;
}

reports::ReportColumns comparisonColumns()
{
    using C = reports::ReportColumn;
    // SemValor has no caption and no counterpart among the print's fields; comparisonSheet() alone
    // fills it.
    return {C::integer("PEDIDO", "PEDIDO"),
            C::date("DATAPEDIDO", "DATA PAGAMENTO").inSheet(QStringLiteral("dd mm yyyy")),
            C::text("NF", "TÍTULO"),
            C::text("Representada", "REPRESENTADA"),
            C::text("Vendedor", "VENDEDOR").grouped(),
            C::text("Cliente", "CLIENTE").grouped(),
            C::money("ValorPedido", "VALOR DO PEDIDO").inSheet(kRealFormat).summed(),
            C::decimal("PerRep", "PERC. REPRESENTADA", "0.00"),
            C::decimal("PerVen", "PERC. VENDEDOR", "0.00"),
            C::money("ValorEntregue", "VALOR ENTREGUE").inSheet(kRealFormat).summed(),
            C::money("ComissaoPedido", "COMISSÃO DO REPRESENTANTE ").inSheet(kRealFormat).summed(),
            C::money("ComissaVendedor", "COMISSÃO DO VENDEDOR").inSheet(kRealFormat).summed(),
            // "*" where the order's value cannot be read
            C::text("SemValor")};
}

reports::SheetLayout comparisonLayout(const CommissionReportLabels& l)
{
    using reports::SheetColumn;
    reports::SheetLayout s;
    s.baseName = QStringLiteral("ComissaoComparativa");
    s.headLines = {QStringLiteral("COMISSÃO COMPARATIVA"), l.period(), QStringLiteral("REPRESENTADA: ") + l.companyLabel,
                   QStringLiteral("CLIENTE: ") + l.customerLabel, QStringLiteral("VENDEDOR: ") + l.sellerLabel};
    // The five heading lines above need rows of their own, so a longer heading means moving this
    // row and firstDataRow together.
    s.titleRow = 7;
    s.firstDataRow = 9;
    s.totals = false;
    // the paid value is the print's alone; the mark of an unread value ends the line, untitled
    s.leftOut = {QStringLiteral("ValorEntregue")};
    s.more = {SheetColumn::of("SemValor").titled(QString())};
    return s;
}

sheet::XlsxWriter comparisonSheet(const CommissionComparisonResult& r, const CommissionReportLabels& l)
{
    // ValorEntregue is in the column list but gets no value below, because comparisonLayout()
    // leaves it out of the sheet.
    reports::ReportTable t(comparisonColumns());
    // an order value that cannot be read counts 0 and is marked (the header row said no better)
    const auto money = [](const std::optional<Money>& v) { return v.value_or(Money()); };
    // The workbook goes by company name, unlike the print, which keeps the result's own order.
    // byCompany() returns a new list, which the range-for keeps alive until the loop ends.
    for (const auto& line : r.byCompany())
        t.add()
            .set("PEDIDO", line.pedido)
            .set("DATAPEDIDO", line.dataPedido)
            .set("NF", line.nf)
            .set("Representada", line.representada)
            .set("Vendedor", line.vendedor)
            .set("Cliente", line.cliente)
            .set("ValorPedido", money(line.valorPedido))
            .set("PerRep", money(line.perRep))
            .set("PerVen", money(line.perVen))
            .set("ComissaoPedido", money(line.comissaoPedido))
            .set("ComissaVendedor", money(line.comissaVendedor))
            .set("SemValor", line.valorPedido ? QString() : QStringLiteral("*"));
    sheet::XlsxWriter book;
    reports::writeSheet(reports::resolveSheet(comparisonColumns(), comparisonLayout(l)), t, book);
    return book;
}

// Fails in two ways: a folder that cannot be made throws DbError, while trouble with the
// attachment list or a seller without an address returns nullopt and puts the reason in `why`,
// when the caller gave one.
std::optional<MailHandOff> statementMail(const CommissionStatementResult& r, const CommissionReportLabels& l, int codUsu,
                                         const QDateTime& when, QString* why)
{
    const QString dir = AppPaths::emailDir();
    if (!AppPaths::ensureDir(dir))
        throw DbError(QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir));
    MailHandOff out;
    // The name carries the seller's label and the moment passed in, and the same moment gives the
    // report its print date.
    out.pdfPath = dir + u'/' + ReportMail::baseName(QStringLiteral("ComVen_"), l.sellerLabel, when) + QStringLiteral(".pdf");
    // The PDF is written before the list that names it, so the list never points to a file not yet
    // produced.
    statement(r, l, when.date()).writePdf(out.pdfPath, true, QStringLiteral("ComVen"));
    const QString listTrouble = ReportMail::writeAttachmentList(codUsu, out.pdfPath);
    // An empty text means the list was written; anything else is the reason it was not, passed on
    // as it is.
    if (!listTrouble.isEmpty()) {
        if (why)
            *why = listTrouble;
        return std::nullopt;
    }
    // Checked last, so the PDF and the list are already on disk when a missing address ends the
    // hand-off.
    if (!r.recipient) {
        if (why)
            *why = QStringLiteral("O VENDEDOR NÃO TEM E-MAIL CADASTRADO");
        return std::nullopt;
    }
    out.draft.body = QStringLiteral("RELAÇÃO DE COMISSÃO");
    out.draft.to = *r.recipient;
    out.draft.subject = QStringLiteral("Relatório de comissão ") + l.period() + QStringLiteral(" - ") + l.agency;
    // The draft names no attachment itself; this flag points to the list written above.
    out.draft.useListFile = true;
    return out;
}

} // namespace CommissionOutputs
