// A 20-page list through the report engine to PDF, beside QPdfWriter drawing the same texts
// directly: the ratio is what the engine costs over bare painting.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "platform/core/fonts.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures what the report engine costs over drawing the same texts by hand, once to PDF and once
// to a screen-sized picture. The engine side parses a JSON template, binds a dataset, prepares the
// pages and then writes or paints them. The bare side calls paintBarePage for one page after
// another until the rows run out. Both sides read the same static datasets, which carry a read
// position, so the bare loops rewind them before each document.
constexpr int kRows = 970;  // 20 pages of the template below

// Positions are in units of 1/96 inch. The last column ends at 630 + 88 = 718, the width of A4
// less two margins of 10 mm. The dataset name "itens" must match the one given to setDataset.
// Bands and texts are repeated by hand in paintBarePage, so a change here needs the same change
// there. The raw string ends at the first closing bracket followed by a quote, so the JSON cannot
// contain that pair.
const char* const kTemplate = R"({
  "name": "Bench", "page": {"paper": "A4", "margins": 10}, "font": {"name": "Arial", "size": 9},
  "bands": [
    {"type": "reportTitle", "name": "ReportTitle1", "height": 60, "objects": [
      {"type": "text", "name": "Titulo", "left": 0, "top": 0, "width": 500, "height": 30, "text": "Relação de itens",
       "font": {"size": 16, "bold": true}}]},
    {"type": "pageHeader", "name": "PageHeader1", "height": 30, "font": {"bold": true}, "objects": [
      {"type": "text", "left": 0, "top": 5, "width": 80, "height": 20, "text": "Código"},
      {"type": "text", "left": 90, "top": 5, "width": 380, "height": 20, "text": "Descrição"},
      {"type": "text", "left": 480, "top": 5, "width": 60, "height": 20, "text": "Qtd.", "align": "right"},
      {"type": "text", "left": 550, "top": 5, "width": 80, "height": 20, "text": "Vl.Unit.", "align": "right"},
      {"type": "text", "left": 630, "top": 5, "width": 88, "height": 20, "text": "Vl.Total", "align": "right"}]},
    {"type": "masterData", "name": "MasterData1", "dataset": "itens", "height": 20, "objects": [
      {"type": "text", "left": 0, "top": 0, "width": 80, "height": 18, "dataset": "itens", "field": "Produto"},
      {"type": "text", "left": 90, "top": 0, "width": 380, "height": 18, "dataset": "itens", "field": "Descricao"},
      {"type": "text", "left": 480, "top": 0, "width": 60, "height": 18, "dataset": "itens", "field": "Qtd",
       "format": "##,##0", "align": "right"},
      {"type": "text", "left": 550, "top": 0, "width": 80, "height": 18, "dataset": "itens", "field": "Preco",
       "format": "##,###,##0.00", "align": "right"},
      {"type": "text", "left": 630, "top": 0, "width": 88, "height": 18, "text": "[itens.\"Qtd\" * itens.\"Preco\"]",
       "format": "##,###,##0.00", "align": "right"}]},
    {"type": "reportSummary", "name": "ReportSummary1", "height": 20, "objects": [
      {"type": "text", "left": 480, "top": 0, "width": 238, "height": 18, "align": "right", "format": "#,###,###,##0.00",
       "text": "Total: [SUM(<itens.\"Qtd\"> * <itens.\"Preco\">,MasterData1)]"}]},
    {"type": "pageFooter", "name": "PageFooter1", "height": 20, "font": {"size": 8}, "objects": [
      {"type": "text", "left": 0, "top": 3, "width": 300, "height": 16, "text": "Impresso em: [Date]"},
      {"type": "text", "left": 410, "top": 3, "width": 308, "height": 16, "align": "right",
       "text": "Pagina [Page] de [TotalPages#]"}]}
  ]})";

void ensureApplication()
{
    // Fonts and painting need a GUI application, and Qt allows one per process, so an existing one
    // is kept.
    if (QCoreApplication::instance())
        return;
    // Lets the benchmark run without a display, but leaves a platform chosen in the environment
    // alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because Qt keeps referring to argc and argv for as long as the application lives.
    static int argc = 1;
    static char name[] = "kq_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

report::MemoryDataset& rows()
{
    // Filled once by the lambda and shared by every caller. Row 1 is P000001 with quantity 2 (1 %
    // 37 + 1) and price 2.36 (1.99 + 0.37). Quantities run from 1 to 37 and prices from 1.99 to
    // 38.62, so the widths of the numbers vary.
    static report::MemoryDataset ds = [] {
        report::MemoryDataset d({"Produto", "Descricao", "Qtd", "Preco"});
        for (int i = 1; i <= kRows; ++i)
            d.addRow({QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                      QStringLiteral("Produto de teste número %1, cor azul, tamanho médio").arg(i), i % 37 + 1,
                      1.99 + (i % 100) * 0.37});
        return d;
    }();
    return ds;
}

QString outputPath(const char* name)
{
    // One directory for all output files, removed when the program ends normally.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void BM_ReportPrepare20Pages(benchmark::State& state)
{
    ensureApplication();
    // Parsed once before the loop, so reading the JSON is not part of the result.
    const report::Template t = report::parseTemplate(kTemplate, QStringLiteral("bench.json"));
    int pages = 0;
    for (auto _ : state) {
        // The report takes over a template of its own, so each iteration gives it a copy and t
        // stays whole for the next.
        report::Report r{report::Template(t)};
        // Passed by pointer, so the dataset must outlive the report; the static one does.
        r.setDataset(QStringLiteral("itens"), &rows());
        // Layout only, with nothing written. Set against the PDF benchmark below, it shows how
        // much of that time goes into writing the file.
        const report::PreparedReport p = r.prepare();
        pages = p.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
KQ_BENCHMARK(BM_ReportPrepare20Pages)->Unit(benchmark::kMillisecond);

void BM_ReportPdf20Pages(benchmark::State& state)
{
    ensureApplication();
    const report::Template t = report::parseTemplate(kTemplate, QStringLiteral("bench.json"));
    const QString path = outputPath("engine.pdf");
    int pages = 0;
    for (auto _ : state) {
        report::Report r{report::Template(t)};
        r.setDataset(QStringLiteral("itens"), &rows());
        const report::PreparedReport p = r.prepare();
        // Each iteration writes to the same path, so only one file remains.
        p.writePdf(path);
        pages = p.pageCount();
    }
    state.counters["pages"] = pages;
}
KQ_BENCHMARK(BM_ReportPdf20Pages)->Unit(benchmark::kMillisecond);

// One page of the bare baselines: each text where the engine puts it, the total after the last
// row when it fits; `row` and `total` carry on to the next page.
struct BareFaces {
    // The four faces are made once per document and passed to each page, so no page pays for
    // finding its fonts again.
    QFont title, head, body, foot;
};
// The caller must set row and total to 0 and rewind ds before page 1, then leave them alone
// between pages. The dataset's position moves together with row, and pages is used only for the
// footer text.
void paintBarePage(QPainter& p, const BareFaces& f, report::MemoryDataset& ds, int rows, int pages, int page, int& row,
                   double& total)
{
    // 37.8 is the 10 mm margin at 96 dpi. The page is 1122.5 high, so its lower margin starts at
    // 1084.7, and the footer's 20 come off that.
    const double left = 37.8, top = 37.8, bottom = 1084.7 - 20;
    double y = top;
    // The title takes 60 from page 1 only. That page holds 46 rows and each later one 49, so 970
    // rows are 46 + 18 * 49 = 928 on 19 pages and 42 on the twentieth.
    if (page == 1) {
        p.setFont(f.title);
        p.drawText(QPointF(left + 2, y + 20), QStringLiteral("Relação de itens"));
        y += 60;
    }
    p.setFont(f.head);
    p.drawText(QRectF(left, y + 5, 80, 20), QStringLiteral("Código"));
    p.drawText(QRectF(left + 90, y + 5, 380, 20), QStringLiteral("Descrição"));
    p.drawText(QRectF(left + 480, y + 5, 60, 20), Qt::AlignRight, QStringLiteral("Qtd."));
    p.drawText(QRectF(left + 550, y + 5, 80, 20), Qt::AlignRight, QStringLiteral("Vl.Unit."));
    p.drawText(QRectF(left + 630, y + 5, 88, 20), Qt::AlignRight, QStringLiteral("Vl.Total"));
    y += 30;
    p.setFont(f.body);
    // A row is drawn only if its full height of 20 fits above the footer; row keeps its value, so
    // the next page goes on from there.
    for (; row < rows && y + 20 <= bottom; ++row, y += 20) {
        // Columns are read by position, so 2 and 3 are the quantity and the price in the order the
        // dataset was declared.
        const int qtd = ds.value(2).toInt();
        const double preco = ds.value(3).toDouble();
        total += qtd * preco;
        // The 2 added to the left and taken from the width is the inner margin of a text;
        // right-aligned columns give it up on their right side.
        p.drawText(QRectF(left + 2, y, 78, 18), ds.value(0).toString());
        p.drawText(QRectF(left + 92, y, 376, 18), ds.value(1).toString());
        p.drawText(QRectF(left + 480, y, 58, 18), Qt::AlignRight, QString::number(qtd));
        p.drawText(QRectF(left + 550, y, 78, 18), Qt::AlignRight, QString::number(preco, 'f', 2));
        p.drawText(QRectF(left + 630, y, 86, 18), Qt::AlignRight, QString::number(qtd * preco, 'f', 2));
        // Must follow all reads of the row, since value looks at the current record.
        ds.next();
    }
    // Reached with row >= rows only on the page where the data ends, and the total needs the
    // height of one more row.
    if (row >= rows && y + 20 <= bottom) {
        p.drawText(QRectF(left + 480, y, 236, 18), Qt::AlignRight, QStringLiteral("Total: %1").arg(total, 0, 'f', 2));
        // One past the row count says that the total is drawn: 971 after 970 rows. The callers
        // leave their loop on it.
        row = rows + 1;
    }
    p.setFont(f.foot);
    p.drawText(QRectF(left + 2, bottom + 3, 296, 16), QStringLiteral("Impresso em: 01/01/2024"));
    p.drawText(QRectF(left + 410, bottom + 3, 306, 16), Qt::AlignRight, QStringLiteral("Pagina %1 de %2").arg(page).arg(pages));
}

// The baseline: the same strings at the same places, drawn straight on a QPdfWriter.
void BM_QPdfWriterDirect20Pages(benchmark::State& state)
{
    ensureApplication();
    Fonts::installSubstitutions();
    const QString path = outputPath("direct.pdf");
    report::MemoryDataset& ds = rows();
    for (auto _ : state) {
        // A new canvas for each iteration, so creating the file is timed as it is for the engine.
        kqbench::PdfCanvas pdf(path, QPageSize(QPageSize::A4));
        QPdfWriter& w = pdf.writer;
        QPainter& p = pdf.painter;
        auto font = [&](double pt, bool bold) {
            QFont f(Fonts::resolve(QStringLiteral("Arial")));
            // The canvas converts the point size for its own scale; the picture baseline further
            // down sets the size directly.
            f.setPointSizeF(pdf.pointSize(pt));
            f.setBold(bold);
            return f;
        };
        const BareFaces faces{font(16, true), font(9, true), font(9, false), font(8, false)};
        int row = 0, page = 0;
        // The iteration before left the dataset at its end, so without this the rows would be read
        // from there.
        ds.first();
        double total = 0;
        // The test for page 0 makes sure that even an empty list gives one page with its headings.
        while (row < kRows || page == 0) {
            // The writer already starts on a first page, so a new one is asked for only between
            // pages.
            if (page > 0)
                w.newPage();
            ++page;
            paintBarePage(p, faces, ds, kRows, 20, page, row, total);
            if (row > kRows)
                break;
        }
        // Ending the painter finishes the document, so that work still falls inside the timed
        // loop.
        p.end();
        state.counters["pages"] = page;
    }
}
KQ_BENCHMARK(BM_QPdfWriterDirect20Pages)->Unit(benchmark::kMillisecond);

// A long list paged through in the preview: laid out once, then every page drawn on a
// screen-sized picture as the preview draws it, beside the same rows drawn straight on the
// picture page by page (no page kept). The peak memory is what the pages cost.
constexpr int kLongRows = 73500;  // about 1 500 pages of the template above

report::MemoryDataset& longRows()
{
    // The same row formulas as the short list, so the two lists differ only in length. Being
    // static, the rows stay in memory for both preview benchmarks.
    static report::MemoryDataset ds = [] {
        report::MemoryDataset d({"Produto", "Descricao", "Qtd", "Preco"});
        for (int i = 1; i <= kLongRows; ++i)
            d.addRow({QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                      QStringLiteral("Produto de teste número %1, cor azul, tamanho médio").arg(i), i % 37 + 1,
                      1.99 + (i % 100) * 0.37});
        return d;
    }();
    return ds;
}

QImage screenPage()
{
    // A4 at 96 dpi is 793.7 by 1122.5, rounded up to whole pixels.
    QImage img(794, 1123, QImage::Format_RGB32);
    // 96 dots per inch come to 3 780 per metre. Without this setting, point sizes would follow the
    // default resolution and the text would not fit its boxes.
    img.setDotsPerMeterX(qRound(96 / 0.0254));
    img.setDotsPerMeterY(qRound(96 / 0.0254));
    return img;
}

void BM_ReportPreview1500Pages(benchmark::State& state)
{
    ensureApplication();
    const report::Template t = report::parseTemplate(kTemplate, QStringLiteral("bench.json"));
    // Called for its effect: the rows exist before the memory is first read, so they are not
    // counted as the engine's.
    longRows();
    // Order matters here: the peak is reset first, then the starting level is read, and only then
    // is the picture made. What comes later counts as growth.
    kqbench::resetPeakRss();
    const long start = kqbench::residentKb();
    QImage img = screenPage();
    int pages = 0;
    for (auto _ : state) {
        report::Report r{report::Template(t)};
        r.setDataset(QStringLiteral("itens"), &longRows());
        const report::PreparedReport p = r.prepare();
        pages = p.pageCount();
        // All pages stay in the prepared report while they are drawn in turn on the one picture.
        for (int i = 0; i < pages; ++i) {
            img.fill(Qt::white);
            // Lives for one pass only, so no painter is active on the picture when the next page
            // clears it.
            QPainter painter(&img);
            p.paintPageOnDevice(painter, i);
        }
    }
    state.counters["pages"] = pages;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
    // The growth since the start reading, taken from the highest point of all the iterations.
    state.counters["above_start_kb"] = double(kqbench::peakRssKb() - start);
}
BENCHMARK(BM_ReportPreview1500Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

// The baseline: each page's texts drawn where the engine puts them, one page at a time.
void BM_ReportPreview1500Pages_BarePainting(benchmark::State& state)
{
    ensureApplication();
    Fonts::installSubstitutions();
    // The same steps as in the engine's benchmark, rows first and start reading after, so the two
    // memory figures can be compared.
    longRows();
    kqbench::resetPeakRss();
    const long start = kqbench::residentKb();
    report::MemoryDataset& ds = longRows();
    QImage img = screenPage();
    int page = 0;
    for (auto _ : state) {
        auto font = [&](double pt, bool bold) {
            QFont f(Fonts::resolve(QStringLiteral("Arial")));
            f.setPointSizeF(pt);
            f.setBold(bold);
            return f;
        };
        const BareFaces faces{font(16, true), font(9, true), font(9, false), font(8, false)};
        int row = 0;
        // Declared outside the loop for the counter, so it has to go back to 0 for each document.
        page = 0;
        ds.first();
        double total = 0;
        while (row < kLongRows || page == 0) {
            ++page;
            // Clears the page before it, as the picture is used again and nothing drawn is kept.
            img.fill(Qt::white);
            QPainter p(&img);
            paintBarePage(p, faces, ds, kLongRows, 1500, page, row, total);
            if (row > kLongRows)
                break;
        }
    }
    state.counters["pages"] = page;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
    state.counters["above_start_kb"] = double(kqbench::peakRssKb() - start);
}
BENCHMARK(BM_ReportPreview1500Pages_BarePainting)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// Evaluated at program start only to register the two pairs; the preview pair depends on the first
// call returning true.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_ReportPdf20Pages", {"BM_QPdfWriterDirect20Pages"}) &&
    kqbench::compare("BM_ReportPreview1500Pages", {"BM_ReportPreview1500Pages_BarePainting"});
