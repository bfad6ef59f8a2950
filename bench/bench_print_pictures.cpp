// A 20-page layout-9 order (size grid with a product picture per row), every product with a
// picture of its own of 2000 x 1500, through the order print entry to PDF, beside QPdfWriter
// drawing the same texts and the same pictures scaled to their frames.
#include "bench/bench_print.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/core/fonts.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>

#include <sys/resource.h>

namespace {

// Layout 9 holds 9 rows under its title and 17 on each page after it.
constexpr int kPictureItems = 332;

// The photo folder comes first because both the supplier row and the item rows are given its path.
// The baseline later reads its pictures from the same `folder`.
struct PictureBench : kqbench::ProgramSetUp {
    QString folder;
    PictureBench()
    {
        folder = kqbench::makePhotoFolder(dir.path());
        kqbench::insertPrintedOrderHeader(dm);
        // An update changes only rows that already exist, so supplier 7 has to be in REPRES before
        // this runs.
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("update REPRES set DIRFIG = :D where CODIGO = 7"), {{QStringLiteral("D"), folder}});
        kqbench::insertPictureItems(dm, QStringLiteral("IMPPED"), 1, kPictureItems, QStringLiteral("PRD"),
                                    QStringLiteral("PRODUTO DE TESTE NUMERO %1"), folder);
    }
};

PictureBench& pictureBench() { return kqbench::soleSetUp<PictureBench>(); }

} // namespace

static void BM_PrintOrder_Layout9Pictures_20Pages(benchmark::State& state)
{
    PictureBench& b = pictureBench();
    DocumentPrinter printer(&b.dm);
    // Opened once ahead of the loop, so this select is not part of the measured time.
    b.dm.Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from CAPPED where PEDIDO = 1"));
    PrintResult r;
    for (auto _ : state) {
        // Mode 9 for order 1, supplier 7, layout 9. `r` lives outside the loop so that the last
        // print's path is still at hand for the size counter.
        r = printer.printDocument(SalesDocumentKind::order(), 9, {1, 7, 9});
        if (!r.done)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
    state.counters["pdf_kb"] = double(QFile(r.pdfPath).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintOrder_Layout9Pictures_20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the rows read bare, each photo read and scaled to its 18 x 12 mm frame at
// 300 dpi, texts and pictures drawn straight on a QPdfWriter at layout 9's row pitch.
static void BM_PrintOrder_Layout9Pictures_QPdfWriterBaseline(benchmark::State& state)
{
    PictureBench& b = pictureBench();
    Fonts::installSubstitutions();
    const QString path = b.dir.path() + QStringLiteral("/direct.pdf");
    // Drawing units per millimetre at 96 dpi, about 3.78; the positions below are in millimetres
    // and multiplied by it.
    constexpr double mm = 96.0 / 25.4;
    int pages = 1;
    for (auto _ : state) {
        QSqlQuery q(b.dm.db(DbId::Main));
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select PRODUTO, COR, DESCRICAO, TIPO, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, QTDTOTAL, PERCDES, "
                              "PRECOUNITARIO, PRECOTOTAL, DES from IMPPED where PEDIDO = 1 order by ITEM"));
        kqbench::PdfCanvas pdf(path, QPageSize(QPageSize::A4));
        QPdfWriter& w = pdf.writer;
        QPainter& p = pdf.painter;
        QFont f(Fonts::resolve(QStringLiteral("Tahoma")));
        f.setPointSizeF(pdf.pointSize(7));
        p.setFont(f);
        const QRectF frame(0.1 * mm, 0.6 * mm, 18.0 * mm, 12.0 * mm);
        // Units at 96 dpi become pixels at 300 dpi: 18 x 12 mm is about 68.0 x 45.4 units, so 213
        // x 142 pixels.
        const QSize pixels = (frame.size() * (300.0 / 96.0)).toSize();
        // The three arrays run parallel to the 19 selected columns, so a change to the select must
        // be made in each of them and in the loop bound. PRODUTO, COR and DESCRICAO share one left
        // edge and are stacked by `tops`; DES sits under the quantity.
        static const double lefts[] = {20.0, 20.0, 20.0, 43.7, 48.0, 58.1, 68.4, 78.4, 88.7, 98.7, 108.8, 119.2, 129.3, 139.4,
                                       150.6, 158.4, 166.4, 178.1, 151.2};
        static const double tops[] = {0, 4.7, 9.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.5, 0.3, 0.3, 6.1};
        static const double widths[] = {22, 22, 22, 4, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 7, 7, 11, 12, 38};
        const double top = 10 * mm, bottom = (297 - 10 - 6) * mm, pitch = 14.2 * mm;
        // The first row starts at 147.7 mm and rows must end by 281 mm, so 9 fit; later pages
        // start at 35.4 mm and take 17. With 332 items that is 9 + 19 x 17, exactly 20 full pages.
        double y = top + (112.3 + 25.4) * mm;
        // Reset for each document, so the counter reports one PDF's pages and not a sum over
        // iterations.
        pages = 1;
        while (q.next()) {
            // Tested before drawing, so no row crosses the bottom limit and no empty page follows
            // the last row.
            if (y + pitch > bottom) {
                w.newPage();
                ++pages;
                y = top + 25.4 * mm;
            }
            QImageReader reader(b.folder + u'/' + q.value(0).toString() + QStringLiteral(".JPG"));
            // The aspect ratio is kept, so a 2000 x 1500 photo is limited by height and becomes
            // 189 x 142 pixels.
            const QImage img = reader.read().scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            const QRectF at = frame.translated(10 * mm, y);
            // The scaled photo is fitted again in drawing units, about 16 x 12 mm, and centred,
            // leaving some 1 mm free on either side.
            QSizeF fit = QSizeF(img.size()).scaled(at.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(at.center() - QPointF(fit.width() / 2, fit.height() / 2), fit), img);
            for (int c = 0; c < 19; ++c)
                p.drawText(QRectF(10 * mm + lefts[c] * mm, y + tops[c] * mm, widths[c] * mm, 4.5 * mm),
                           c >= 14 && c <= 17 ? Qt::AlignRight : Qt::AlignLeft, q.value(c).toString());
            y += pitch;
        }
        // Ending the painter finishes the PDF within the timed loop, and before its size is read
        // below.
        p.end();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(path).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_PrintOrder_Layout9Pictures_QPdfWriterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_PrintOrder_Layout9Pictures_20Pages", {"BM_PrintOrder_Layout9Pictures_QPdfWriterBaseline"});
