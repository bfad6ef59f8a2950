// A 20-page order through the order print entry to PDF (mode 9: rows loaded, template filled,
// prepared, written, hand-off file), beside QPdfWriter drawing the item texts read bare, and
// beside QPdfWriter drawing the very texts and rules of the entry's pages where they stand.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/core/fonts.h"
#include "platform/report/report_preview.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>

#include <sys/resource.h>
#include <variant>
#include <vector>

namespace {

// Layout 2 holds about 35 item rows a page after its title page.
constexpr int kOrderItems = 690;
constexpr int kLayout = 2;

struct OrderBench : kqbench::ProgramSetUp {
    OrderBench()
    {
        kqbench::insertPrintedOrderHeader(dm);
        kqbench::insertPlainItems(dm, QStringLiteral("IMPPED"), 1, kOrderItems, QStringLiteral("PRD"),
                                  QStringLiteral("PRODUTO DE TESTE NUMERO %1"), [](int) { return QVariant(); });
    }
};

OrderBench& orderBench() { return kqbench::soleSetUp<OrderBench>(); }

// What the entry's pages hold, taken once from its own preparation (the preview path): every
// text line with its font and its place, every rule, page by page.
struct PageTexts {
    struct Line { int font; QPointF at; QString text; };
    struct Rule { QLineF line; double width; QColor color; };
    struct Page { std::vector<Line> lines; std::vector<Rule> rules; };
    std::vector<QFont> fonts;
    std::vector<Page> pages;
    QSizeF paperMm;
};

PageTexts takePageTexts(OrderBench& b)
{
    report::PreparedReport pages;
    const report::PreviewSink before = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    DocumentPrinter printer(&b.dm);
    const PrintResult r = printer.printDocument(SalesDocumentKind::order(), 0, {1, 7, kLayout});
    report::setPreviewSink(before);
    if (!r.done || pages.pageCount() == 0)
        qFatal("bench: the order's pages were not prepared");
    // Measured as the engine measures: at 96 dpi.
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(qRound(96 / 0.0254));
    dev.setDotsPerMeterY(qRound(96 / 0.0254));
    PageTexts out;
    out.fonts = pages.fonts;
    out.paperMm = pages.paperMm;
    for (const report::PreparedPage& pg : pages.pages) {
        PageTexts::Page page;
        for (const report::DrawItem& item : pg.items) {
            if (const auto* l = std::get_if<report::LineItem>(&item)) {
                page.rules.push_back({l->line, l->width * report::kUnitsPerPoint, l->color});
                continue;
            }
            const auto* t = std::get_if<report::TextItem>(&item);
            if (!t)
                continue;
            const QFontMetricsF m(pages.fonts[size_t(t->font)], &dev);
            const double textH = double(t->lines.size()) * t->lineHeight;
            double y = t->box.top() + t->padY;
            if (t->vAlign == report::VAlign::Center) y = t->box.top() + (t->box.height() - textH) / 2;
            else if (t->vAlign == report::VAlign::Bottom) y = t->box.bottom() - t->padY - textH;
            for (qsizetype i = 0; i < t->lines.size(); ++i) {
                const double w = t->widths.value(i) < 0 ? m.horizontalAdvance(t->lines.at(i)) : t->widths.value(i);
                double x = t->box.left() + t->padX;
                if (t->hAlign == report::HAlign::Right) x = t->box.right() - t->padX - w;
                else if (t->hAlign == report::HAlign::Center) x = t->box.left() + (t->box.width() - w) / 2;
                page.lines.push_back({t->font, QPointF(x, y + double(i) * t->lineHeight + t->ascent), t->lines.at(i)});
            }
        }
        out.pages.push_back(std::move(page));
    }
    return out;
}

} // namespace

// `fresh`: nothing the engine keeps between reports (fonts, their measures, broken paragraphs)
// is left from the print before, so each print measures its texts as the first print of new
// texts would.
static void printOrderRepeatedly(benchmark::State& state, bool fresh)
{
    OrderBench& b = orderBench();
    DocumentPrinter printer(&b.dm);
    b.dm.Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from CAPPED where PEDIDO = 1"));
    PrintResult r;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            emit qGuiApp->fontDatabaseChanged(); // what the engine keeps is let go with it
            state.ResumeTiming();
        }
        r = printer.printDocument(SalesDocumentKind::order(), 9, {1, 7, kLayout});
        if (!r.done)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
    state.counters["pdf_kb"] = double(QFile(r.pdfPath).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
static void BM_PrintOrder_Mode9_20Pages(benchmark::State& state) { printOrderRepeatedly(state, false); }
KQ_BENCHMARK(BM_PrintOrder_Mode9_20Pages)->Unit(benchmark::kMillisecond);
static void BM_PrintOrder_Mode9_20Pages_FreshMeasures(benchmark::State& state) { printOrderRepeatedly(state, true); }
KQ_BENCHMARK(BM_PrintOrder_Mode9_20Pages_FreshMeasures)->Unit(benchmark::kMillisecond);

// The baseline: the item rows read bare and their texts drawn straight on a QPdfWriter.
static void BM_PrintOrder_QPdfWriterBaseline(benchmark::State& state)
{
    OrderBench& b = orderBench();
    Fonts::installSubstitutions();
    const QString path = b.dir.path() + QStringLiteral("/direct.pdf");
    for (auto _ : state) {
        QSqlQuery q(b.dm.db(DbId::Main));
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select ITEM, PRODUTO, DESCRICAO, UNIDADE, QTDTOTAL, VALORDIGITADO, PERCDES, IPIPER, "
                              "PRECOUNITARIO, PRECOTOTAL from IMPPED where PEDIDO = 1 order by ITEM"));
        kqbench::PdfCanvas pdf(path, QPageSize(QPageSize::A4));
        QPdfWriter& w = pdf.writer;
        QPainter& p = pdf.painter;
        QFont f(Fonts::resolve(QStringLiteral("Segoe UI Light")));
        f.setPointSizeF(pdf.pointSize(8));
        p.setFont(f);
        static const double lefts[] = {1.1, 22.3, 132.3, 266.5, 291.4, 353.9, 411.6, 532.5, 588.9, 650.3};
        static const double widths[] = {22.7, 113.4, 132.3, 26.5, 60.5, 56.7, 37.8, 52.9, 30.2, 68.0};
        double y = 37.8 + 564.2 + 24.2;
        int pages = 1;
        while (q.next()) {
            if (y + 25.3 > 1084.7 - 22.7) {
                w.newPage();
                ++pages;
                y = 37.8 + 24.2;
            }
            for (int c = 0; c < 10; ++c)
                p.drawText(QRectF(37.8 + lefts[c], y, widths[c], 18), c >= 4 ? Qt::AlignRight : Qt::AlignLeft,
                           q.value(c).toString());
            y += 25.3;
        }
        p.end();
        state.counters["pages"] = pages;
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintOrder_QPdfWriterBaseline)->Unit(benchmark::kMillisecond);

// The baseline of the same work: the item rows read bare, then the entry's own pages (the same
// texts in the same fonts at the same places, the same rules, the same number of pages, so the
// same fonts embedded) drawn straight on a PDF/A QPdfWriter.
static void BM_PrintOrder_SameTextsBaseline(benchmark::State& state)
{
    OrderBench& b = orderBench();
    b.dm.Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from CAPPED where PEDIDO = 1"));
    const PageTexts texts = takePageTexts(b);
    const QString path = b.dir.path() + QStringLiteral("/same.pdf");
    size_t lines = 0;
    for (auto _ : state) {
        QSqlQuery q(b.dm.db(DbId::Main));
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select * from IMPPED where PEDIDO = 1 order by ITEM"));
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
        kqbench::PdfCanvas pdf(path, QPageSize(texts.paperMm, QPageSize::Millimeter));
        QPdfWriter& w = pdf.writer;
        QPainter& p = pdf.painter;
        std::vector<QFont> fonts = texts.fonts;
        for (QFont& f : fonts)
            f.setPointSizeF(pdf.pointSize(f.pointSizeF()));
        lines = 0;
        for (size_t pg = 0; pg < texts.pages.size(); ++pg) {
            if (pg > 0)
                w.newPage();
            for (const PageTexts::Rule& r : texts.pages[pg].rules) {
                p.setPen(QPen(r.color, r.width, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(r.line);
            }
            p.setPen(Qt::black);
            int font = -1;
            for (const PageTexts::Line& l : texts.pages[pg].lines) {
                if (l.font != font) {
                    p.setFont(fonts[size_t(l.font)]);
                    font = l.font;
                }
                p.drawText(l.at, l.text);
                ++lines;
            }
        }
        p.end();
    }
    state.counters["pages"] = double(texts.pages.size());
    state.counters["lines"] = double(lines);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintOrder_SameTextsBaseline)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_PrintOrder_Mode9_20Pages", {"BM_PrintOrder_QPdfWriterBaseline"})
    && kqbench::compare("BM_PrintOrder_Mode9_20Pages", {"BM_PrintOrder_SameTextsBaseline"})
    && kqbench::compare("BM_PrintOrder_Mode9_20Pages_FreshMeasures", {"BM_PrintOrder_SameTextsBaseline"});
