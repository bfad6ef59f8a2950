// Pages of a long report: each page made into items when it is drawn, in any order the same as
// in sequence, every item coming back as it was laid out, the memory held not growing with the
// pages while the report is paged through, written to PDF and printed, and the same pages laid
// out on a worker thread.
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "report_test_support.h"
#include "testsupport/test_main.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <malloc.h>
#include <optional>

using namespace report;

namespace {

// The dense list's rows: about 48 a page, a group per seven orders.
constexpr int kRowsFor500Pages = 24150;

MemoryDataset orders(int rows)
{
    MemoryDataset d({"Pedido", "Cliente", "Data", "Cidade", "UF", "Qtd", "Valor"});
    for (int i = 1; i <= rows; ++i)
        d.addRow({i, QStringLiteral("Cliente %1 Comércio Ltda").arg(i / 7), QDate(2024, 1, 1).addDays(i % 365),
                  QStringLiteral("Cidade %1 – Área").arg(i % 50), QStringLiteral("SP"), i % 37 + 1,
                  10.25 * (i % 1000) + 0.5});
    return d;
}

PreparedReport denseList(int rows)
{
    MemoryDataset ds = orders(rows);
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
    r.setDataset(QStringLiteral("ped"), &ds);
    r.setPrintDate(QDate(2024, 7, 1));
    return r.prepare();
}

// Bytes the program has taken from the heap and not given back.
size_t heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

QStringList pageTexts(const PreparedReport& r, int page)
{
    QStringList out;
    for (const DrawItem& item : r.pages.page(size_t(page))->items)
        if (const auto* t = std::get_if<TextItem>(&item))
            out << t->text;
    return out;
}

qint64 cents(const QString& amount)
{
    QString s = amount;
    s.remove(u'.').replace(u',', u'.');
    return qRound64(s.toDouble() * 100);
}

bool sameFrame(const Frame& a, const Frame& b)
{
    return a.sides == b.sides && a.width == b.width && a.color == b.color;
}

// Every field of the item, as the painter and the CSV read it.
QString differs(const DrawItem& a, const DrawItem& b)
{
    if (a.index() != b.index())
        return QStringLiteral("kind");
    if (const auto* x = std::get_if<TextItem>(&a)) {
        const auto& y = std::get<TextItem>(b);
        if (x->box != y.box) return QStringLiteral("box");
        if (x->font != y.font || x->color != y.color || x->fill != y.fill || x->fill.isValid() != y.fill.isValid())
            return QStringLiteral("font or colour");
        if (!sameFrame(x->frame, y.frame)) return QStringLiteral("frame");
        if (x->hAlign != y.hAlign || x->vAlign != y.vAlign || x->clip != y.clip || x->band != y.band)
            return QStringLiteral("alignment, clip or band");
        if (x->padX != y.padX || x->padY != y.padY || x->lineHeight != y.lineHeight || x->ascent != y.ascent)
            return QStringLiteral("metrics");
        if (x->lines != y.lines || x->widths != y.widths || x->text != y.text)
            return QStringLiteral("text \"%1\" / \"%2\"").arg(x->text, y.text);
        return {};
    }
    if (const auto* x = std::get_if<LineItem>(&a)) {
        const auto& y = std::get<LineItem>(b);
        return x->line == y.line && x->width == y.width && x->color == y.color ? QString() : QStringLiteral("line");
    }
    if (const auto* x = std::get_if<ImageItem>(&a)) {
        const auto& y = std::get<ImageItem>(b);
        return x->box == y.box && x->target == y.target && x->image == y.image && x->fill == y.fill &&
                       sameFrame(x->frame, y.frame) ? QString() : QStringLiteral("picture");
    }
    if (const auto* x = std::get_if<ShapeItem>(&a)) {
        const auto& y = std::get<ShapeItem>(b);
        return x->box == y.box && x->shape == y.shape && x->fill == y.fill && x->gradientEnd == y.gradientEnd ?
                   QString() : QStringLiteral("shape");
    }
    const auto& x = std::get<BarcodeItem>(a);
    const auto& y = std::get<BarcodeItem>(b);
    return x.box == y.box && x.bars == y.bars && x.widths == y.widths && x.text == y.text && x.textFont == y.textFont ?
               QString() : QStringLiteral("barcode");
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void itemsComeBackAsLaidOut();
    void pagesDrawnOutOfOrderMatchTheSequence();
    void memoryHeldDoesNotGrowWithThePages();
    void laidOutOnAWorkerAsOnTheWindowsThread();

private:
    struct Previewed {
        qint64 bytes = 0;   // heap held by the open preview after all that
        size_t mostHeld = 0;  // pages held as items at any moment
        int pages = 0;
        bool done = false;  // every step as the person expects
    };
    // The list previewed as a person pages through it, finds a text, saves the PDF and the CSV
    // and prints.
    Previewed previewed(int rows);

    QTemporaryDir dir_;
};

TestReportPages::Previewed TestReportPages::previewed(int rows)
{
    Previewed out;
    const size_t before = heapInUse();
    ReportPreview preview(denseList(rows));
    const PreparedReport& r = preview.report();
    out.pages = r.pageCount();
    preview.resize(900, 700);
    preview.show();
    if (!QTest::qWaitForWindowActive(&preview))
        return out;
    auto look = [&] { out.mostHeld = std::max(out.mostHeld, r.pages.pagesHeld()); };
    for (int k = 1; k < r.pageCount(); ++k) {
        QTest::keyClick(&preview, Qt::Key_PageDown);
        if (preview.currentPage() != k)
            return out;
        if (k % 50 == 0)
            QTest::qWait(1);  // the page painted
        look();
    }
    QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
    if (preview.currentPage() != 0 || !preview.findNext(QStringLiteral("Pagina %1 de").arg(r.pageCount() - 3)) ||
        preview.currentPage() != r.pageCount() - 4)
        return out;
    look();
    const QString pdf = dir_.filePath(QStringLiteral("visualizada.pdf"));
    if (!preview.exportPdfTo(pdf) || !preview.exportCsvTo(dir_.filePath(QStringLiteral("visualizada.csv"))))
        return out;
    look();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath(QStringLiteral("impressa.pdf")));
    if (!r.print(printer))
        return out;
    look();
    out.bytes = qint64(heapInUse()) - qint64(before);
    out.done = true;
    return out;
}

void TestReportPages::initTestCase()
{
    QVERIFY(dir_.isValid());
    // fonts and their measures, kept from one report to the next, set up before anything is measured
    denseList(100);
}

void TestReportPages::itemsComeBackAsLaidOut()
{
    PreparedPage page;
    page.size = QSizeF(794.5, 1123.25);
    TextItem plain;
    plain.box = QRectF(37.795, 100.125, 60, 16);
    plain.color = Qt::black;
    plain.lines = {QStringLiteral("2990")};
    plain.widths = {-1};
    plain.text = plain.lines.front();
    plain.lineHeight = 12.4375;
    plain.ascent = 9.8;
    TextItem wrapped = plain;
    wrapped.box = QRectF(-3.5, 0.1 + 0.2, 1e6, 0);
    wrapped.text = QStringLiteral("Descrição longa quebrada em linhas\ncom € e “aspas”");
    wrapped.lines = {QStringLiteral("Descrição longa"), QStringLiteral("quebrada em linhas"), QStringLiteral("com € e “aspas”")};
    wrapped.widths = {71.25, -1, 1.0 / 3};
    wrapped.font = 3;
    wrapped.fill = QColor(0xCC, 0xFF, 0xCC);
    wrapped.color = QColor(0x80, 0, 0, 200);
    wrapped.frame = Frame{Frame::Left | Frame::Bottom, 0.5, Qt::blue};
    wrapped.hAlign = HAlign::Right;
    wrapped.vAlign = VAlign::Bottom;
    wrapped.clip = false;
    wrapped.padX = 2;
    wrapped.padY = 1.5;
    wrapped.band = BandType::PageFooter;
    TextItem empty;
    empty.box = QRectF(1, 2, 3, 4);
    empty.fill = Qt::yellow;
    TextItem sameLineOtherText = plain;
    sameLineOtherText.text = QStringLiteral("2990 ");
    LineItem line{QLineF(0, 500.5, 718, 500.5), 2, Qt::red};
    ImageItem picture;
    picture.box = QRectF(560, 0, 150, 80);
    picture.target = QRectF(570, 5, 130, 70);
    picture.image = QImage(4, 3, QImage::Format_RGB32);
    picture.image.fill(Qt::green);
    picture.frame.sides = Frame::All;
    ShapeItem shape;
    shape.box = QRectF(0, 30, 718, 4);
    shape.fill = Qt::gray;
    shape.gradientEnd = Qt::white;
    BarcodeItem barcode;
    barcode.box = QRectF(10, 10, 200, 50);
    barcode.bars = QRectF(10, 10, 200, 40);
    barcode.widths = {2, 1, 1, 2};
    barcode.modules = 6;
    barcode.text = QStringLiteral("ABC-123");
    barcode.textFont = 1;
    page.items = {plain, line, wrapped, picture, empty, shape, sameLineOtherText, barcode, plain};

    PageList pages;
    pages.push_back(PreparedPage{QSizeF(10, 10), {plain}});
    pages.push_back(page);
    // The copy shares the lists; a page added to it leaves the first list alone.
    PageList copy = pages;
    copy.push_back(page);
    QCOMPARE(pages.size(), size_t(2));
    QCOMPARE(copy.size(), size_t(3));
    TextItem last = plain;
    last.text = last.lines.front() = QStringLiteral("Pagina 2 de 2");
    pages.replaceItem(1, 8, last);

    const auto back = pages.page(1);
    QCOMPARE(back->size, page.size);
    QCOMPARE(back->items.size(), page.items.size());
    page.items.back() = last;
    for (size_t i = 0; i < page.items.size(); ++i)
        QVERIFY2(differs(back->items[i], page.items[i]).isEmpty(),
                 qPrintable(QStringLiteral("item %1: %2").arg(i).arg(differs(back->items[i], page.items[i]))));
    QVERIFY(!copy.page(2)->items.empty());
    QCOMPARE(std::get<TextItem>(copy.page(2)->items.back()).text, QStringLiteral("2990"));
    QCOMPARE(std::get<TextItem>(copy[1].items.back()).text, QStringLiteral("2990"));
}

void TestReportPages::pagesDrawnOutOfOrderMatchTheSequence()
{
    const PreparedReport r = denseList(kRowsFor500Pages);
    const int n = r.pageCount();
    QVERIFY2(n >= 500, qPrintable(QString::number(n)));
    const std::vector<int> probes{n - 1, 0, n / 2};
    std::vector<QStringList> texts(static_cast<size_t>(n));
    std::map<int, QImage> drawn;
    qint64 total = 0;
    int rows = 0;
    QList<qint64> groups;
    for (int k = 0; k < n; ++k) {
        texts[size_t(k)] = pageTexts(r, k);
        if (std::find(probes.begin(), probes.end(), k) != probes.end())
            drawn[k] = r.toImage(k, 48);
        // The count in the footer; the pages' sums, each row counted on one page.
        const QStringList& t = texts[size_t(k)];
        QCOMPARE(t.last(), QStringLiteral("Pagina %1 de %2").arg(k + 1).arg(n));
        const QString footer = t.at(t.size() - 2);
        QVERIFY2(footer.startsWith(QStringLiteral("Soma da página: ")), qPrintable(footer));
        total += cents(footer.mid(16));
        for (const QString& text : t)
            if (text.startsWith(QStringLiteral("Total do cliente: ")))
                groups << cents(text.mid(18));
        for (const DrawItem& item : r.pages.page(size_t(k))->items)
            if (const auto* ti = std::get_if<TextItem>(&item); ti && ti->band == BandType::MasterData && ti->box.left() > 600)
                ++rows;
    }
    QCOMPARE(rows, kRowsFor500Pages);
    qint64 expected = 0;
    QList<qint64> expectedGroups;
    for (int i = 1; i <= kRowsFor500Pages; ++i) {
        const qint64 v = qRound64((10.25 * (i % 1000) + 0.5) * 100);
        expected += v;
        if (i == 1 || i / 7 != (i - 1) / 7)
            expectedGroups << 0;
        expectedGroups.last() += v;
    }
    QCOMPARE(total, expected);
    QCOMPARE(groups, expectedGroups);

    // Last, first, middle: each drawn afresh, as in the sequence.
    for (int k : probes) {
        QCOMPARE(pageTexts(r, k), texts[size_t(k)]);
        QVERIFY2(r.toImage(k, 48) == drawn[k], qPrintable(QStringLiteral("page %1").arg(k + 1)));
    }
    QVERIFY(r.pages.pagesHeld() <= 3);

    // The PDF has every page, each with its own footer.
    const QString pdf = dir_.filePath(QStringLiteral("ordem.pdf"));
    r.writePdf(pdf, false);
    KQ_RUN_TOOL(info, "pdfinfo", pdf);
    QVERIFY2(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(n))),
             info.out.constData());
    for (int k : probes) {
        const QString page = QString::number(k + 1);
        KQ_RUN_TOOL(text, "pdftotext", QStringLiteral("-f"), page, QStringLiteral("-l"), page, pdf, QStringLiteral("-"));
        const QString got = QString::fromUtf8(text.out);
        QVERIFY2(got.contains(QStringLiteral("Pagina %1 de %2").arg(k + 1).arg(n)), qPrintable(got.left(300)));
        QVERIFY2(got.contains(texts[size_t(k)].at(4)), qPrintable(texts[size_t(k)].at(4)));
    }
}

void TestReportPages::memoryHeldDoesNotGrowWithThePages()
{
    // The fonts drawn on screen, on paper and in a PDF set up once.
    previewed(kRowsFor500Pages / 5);
    const Previewed small = previewed(kRowsFor500Pages / 5);
    const Previewed large = previewed(kRowsFor500Pages);
    QVERIFY(small.done && large.done);
    QVERIFY(large.pages >= 500);
    QVERIFY2(small.mostHeld <= 3 && large.mostHeld <= 3, qPrintable(QString::number(large.mostHeld)));
    // Held as items, a page of this list takes about 170 KB; as a display list, a few.
    const double perPage = double(large.bytes - small.bytes) / double(large.pages - small.pages);
    QVERIFY2(perPage < 8 * 1024, qPrintable(QStringLiteral("%1 bytes a page").arg(perPage)));
}

void TestReportPages::laidOutOnAWorkerAsOnTheWindowsThread()
{
    // A window may lay its report out on a worker thread and show the pages on its own.
    const PreparedReport here = denseList(3000);
    std::optional<PreparedReport> there;
    std::unique_ptr<QThread> worker(QThread::create([&] { there = denseList(3000); }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY(there);
    QCOMPARE(there->pageCount(), here.pageCount());
    QCOMPARE(there->fonts.size(), here.fonts.size());
    for (size_t f = 0; f < here.fonts.size(); ++f)
        QCOMPARE(there->fonts[f], here.fonts[f]);
    for (int k = 0; k < here.pageCount(); ++k) {
        const auto a = here.pages.page(size_t(k)), b = there->pages.page(size_t(k));
        QCOMPARE(b->items.size(), a->items.size());
        for (size_t i = 0; i < a->items.size(); ++i)
            QVERIFY2(differs(b->items[i], a->items[i]).isEmpty(),
                     qPrintable(QStringLiteral("page %1 item %2: %3").arg(k + 1).arg(i).arg(differs(b->items[i], a->items[i]))));
    }
    for (int k : {0, here.pageCount() - 1})
        QVERIFY(there->toImage(k, 48) == here.toImage(k, 48));
}

KQ_REGISTER_TEST(TestReportPages, "test_report_pages");
#include "test_report_pages.moc"
