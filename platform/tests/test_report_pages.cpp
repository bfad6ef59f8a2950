// Pages of a long report: each page made into items when it is drawn, in any order the same as
// in sequence, every item coming back as it was laid out, the memory held not growing with the
// pages while the report is paged through, written to PDF and printed, the same pages laid out on
// a worker thread, and each page's own sum counting the rows that page shows.
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "report_test_support.h"
#include "testsupport/pdf_text.h"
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

// Order i runs from 1 to rows. The client comes from i / 7, so the first group has six rows (1 to
// 6) and later groups seven, starting at each multiple of 7. Valor depends on i % 1000: order 300
// is worth 10.25 * 300 + 0.5 = 3075.50, while order 1000 falls back to 0.50. Several tests rebuild
// these figures, so a change here must be made there too.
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
    // The dataset is a local and only its address goes to the report. It is destroyed on return,
    // so the pages handed back must already hold everything they need from the rows.
    MemoryDataset ds = orders(rows);
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
    r.setDataset(QStringLiteral("ped"), &ds);
    r.setPrintDate(QDate(2024, 7, 1));
    return r.prepare();
}

// The same list laid out once for its page breaks, each page drawn when asked for; the rows go
// with the pages.
PreparedReport denseListOnDemand(int rows)
{
    // The report keeps a bare pointer to the rows, while the shared pointer passed along as the
    // second argument owns them. The object stays at the same address when the report is moved, so
    // pages drawn long after this function returns still find their rows.
    auto ds = std::make_shared<MemoryDataset>(orders(rows));
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
    r.setDataset(QStringLiteral("ped"), ds.get());
    r.setPrintDate(QDate(2024, 7, 1));
    return Report::prepareOnDemand(std::move(r), ds);
}

// Bytes the program has taken from the heap and not given back.
size_t heapInUse()
{
    // Free memory at the top of the heap is handed back first, then two figures are added:
    // uordblks for the blocks in use and hblkhd for the large blocks that malloc maps one by one.
    // Leaving out the second would lose big buffers from the measure. These calls belong to glibc.
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Texts come out in the order of the page's items, other kinds skipped. Callers rely on that
// order: in the dense list the last text is the page number and the one before it the page's sum.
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
    // Brazilian figures have a point between thousands and a comma before the decimals. The points
    // must go before the comma is turned into one, or the decimal point would be removed as well:
    // "3.075,50" becomes "3075.50" and then 307550. Rounding takes up what binary fractions lose.
    // Text that isn't a number gives 0.
    QString s = amount;
    s.remove(u'.').replace(u',', u'.');
    return qRound64(s.toDouble() * 100);
}

// A list of numbered rows with the page's sum and count in its footer and the totals in its
// summary; `groups` puts a header and a footer with its sum around every nine rows. The summary's
// text is on the right: after page columns it prints beside the first column's rows. A row's note
// grows its band; `rowObjects` adds objects to the row's band, `noteAlign` aligns the note.
QByteArray pageSumList(bool groups, bool keepFooter, const QString& bandColumns, const QString& pageColumns,
                       bool growingNote = true, const QString& rowObjects = QString(),
                       const QString& noteAlign = QStringLiteral("left"))
{
    // The template is put together as JSON text, band by band, and an optional part is either a
    // whole ", \"key\": value" piece or nothing, so the commas stay right. The raw strings keep
    // the backslashes, which JSON needs for the quotes inside an expression.
    QString t = QStringLiteral(R"({"name": "Soma por pagina", "page": {"paper": "A4", "margins": 10%1},
 "font": {"name": "Arial", "size": 9}, "bands": [
  {"type": "pageHeader", "name": "PageHeader1", "height": 20, "objects": [
    {"type": "text", "left": 0, "top": 2, "width": 200, "height": 16, "text": "Itens por página"}]},
)").arg(pageColumns.isEmpty() ? QString() : QStringLiteral(", \"columns\": ") + pageColumns);
    if (groups)
        t += QStringLiteral(R"(  {"type": "groupHeader", "name": "GroupHeader1", "condition": "itens.\"Grupo\"", "height": 20,
   "objects": [{"type": "text", "left": 0, "top": 2, "width": 200, "height": 16, "text": "Grupo [itens.\"Grupo\"]"}]},
)");
    // The fragments are filled in one after the other, so a fragment holding a percent sign and a
    // digit would itself be taken as a place to fill by a later arg. rowObjects brings its own
    // leading comma here and must therefore be a list of objects without one.
    t += QStringLiteral(R"(  {"type": "masterData", "name": "MasterData1", "dataset": "itens", "height": 19, "keepFooter": %1%2,
   "objects": [
    {"type": "text", "left": 0, "top": 1, "width": 100, "height": 16, "text": "Item [itens.\"Codigo\"]"},
    {"type": "text", "left": 110, "top": 1, "width": 120, "height": 16, "dataset": "itens", "field": "Valor",
     "format": "##,###,##0.00", "align": "right"},
    {"type": "text", "left": 240, "top": 1, "width": 100, "height": 16, "grow": %3, "dataset": "itens", "field": "Obs",
     "align": "%5"}%4]},
)").arg(keepFooter ? QStringLiteral("true") : QStringLiteral("false"),
        bandColumns.isEmpty() ? QString() : QStringLiteral(", \"columns\": ") + bandColumns,
        growingNote ? QStringLiteral("true") : QStringLiteral("false"),
        rowObjects.isEmpty() ? QString() : QStringLiteral(",\n    ") + rowObjects, noteAlign);
    if (groups)
        t += QStringLiteral(R"(  {"type": "groupFooter", "name": "GroupFooter1", "group": "GroupHeader1", "height": 20, "objects": [
    {"type": "text", "left": 0, "top": 2, "width": 300, "height": 16, "format": "##,###,##0.00",
     "text": "Total do grupo: [SUM(<itens.\"Valor\">,MasterData1)]"}]},
)");
    // The same SUM expression stands in the group footer, the summary and the page footer. What
    // differs is the band it is printed in, and each must give the total of its own scope: group,
    // report or page.
    t += QStringLiteral(R"(  {"type": "reportSummary", "name": "ReportSummary1", "height": 20, "objects": [
    {"type": "text", "left": 400, "top": 2, "width": 300, "height": 16, "format": "##,###,##0.00",
     "text": "Total geral: [SUM(<itens.\"Valor\">,MasterData1)]"}]},
  {"type": "pageFooter", "name": "PageFooter1", "height": 20, "objects": [
    {"type": "text", "left": 0, "top": 2, "width": 300, "height": 16, "format": "##,###,##0.00",
     "text": "Soma da página: [SUM(<itens.\"Valor\">,MasterData1)]"},
    {"type": "text", "left": 400, "top": 2, "width": 300, "height": 16, "text": "Itens da página: [COUNT(MasterData1)]"}]}
]})");
    return t.toUtf8();
}

// The value of row n, in cents: each row a different figure.
qint64 rowCents(int n)
{
    // From one row to the next the value rises by at least 125 - 18 = 107 cents, so no two rows
    // share one. A sum that takes one row in place of another therefore comes out wrong. Row 1 is
    // 125 + 3 + 1 = 129 cents, printed as 1,29; row 7 is 875 + 0 + 1 = 876.
    return 125 * n + 3 * (n % 7) + 1;
}

bool sameFrame(const Frame& a, const Frame& b)
{
    return a.sides == b.sides && a.width == b.width && a.color == b.color;
}

// Every field of the item, as the painter and the CSV read it.
QString differs(const DrawItem& a, const DrawItem& b)
{
    // The result is empty when the items agree, otherwise the name of the first group of fields
    // that differs. The kinds are compared first because std::get throws when the variant holds
    // another alternative than the one asked for.
    if (a.index() != b.index())
        return QStringLiteral("kind");
    if (const auto* x = std::get_if<TextItem>(&a)) {
        const auto& y = std::get<TextItem>(b);
        // Exact comparison of doubles is intended: the item must come back with the very same bits
        // of measure, not a nearby value.
        if (x->box != y.box) return QStringLiteral("box");
        if (x->font != y.font || x->color != y.color || x->fill != y.fill || x->fill.isValid() != y.fill.isValid())
            return QStringLiteral("font or colour");
        if (!sameFrame(x->frame, y.frame)) return QStringLiteral("frame");
        if (x->hAlign != y.hAlign || x->vAlign != y.vAlign || x->clip != y.clip || x->band != y.band)
            return QStringLiteral("alignment, clip or band");
        if (x->padX != y.padX || x->padY != y.padY || x->lineHeight != y.lineHeight || x->ascent != y.ascent)
            return QStringLiteral("metrics");
        // Both texts go in with a single arg call, so a percent sign inside the first isn't taken
        // for a place to fill.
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
    // Whatever reaches this point is taken for a barcode, and std::get throws if it is not. A
    // further kind of item needs its own branch above.
    const auto& x = std::get<BarcodeItem>(a);
    const auto& y = std::get<BarcodeItem>(b);
    return x.box == y.box && x.bars == y.bars && x.widths == y.widths && x.text == y.text && x.textFont == y.textFont ?
               QString() : QStringLiteral("barcode");
}

// The same, each text's font read from its own report and page (two reports may number their
// fonts apart).
QString differsIn(const PreparedReport& ra, const PreparedPage& pa, const DrawItem& a, const PreparedReport& rb,
                  const PreparedPage& pb, const DrawItem& b)
{
    // Only when both items are texts are their fonts looked up. A pair of different kinds goes on
    // to differs, which answers "kind".
    const auto* x = std::get_if<TextItem>(&a);
    const auto* y = std::get_if<TextItem>(&b);
    if (!x || !y)
        return differs(a, b);
    if (ra.fontOf(pa, x->font) != rb.fontOf(pb, y->font))
        return QStringLiteral("font");
    // The fonts are known to be equal here, so the copy takes over the first item's font number.
    // Without that, differs would compare the two numbers and report a difference where only the
    // numbering is different.
    TextItem same = *y;
    same.font = x->font;
    return differs(a, DrawItem(std::move(same)));
}

// The rows' values read, counted.
class CountingDataset : public MemoryDataset {
public:
    using MemoryDataset::MemoryDataset;
    using MemoryDataset::value;
    // The override hides the base's other value overloads, which is why the class brings them back
    // with a using declaration. The counter is mutable because reading is a const operation.
    QVariant value(int index) const override
    {
        ++reads;
        return MemoryDataset::value(index);
    }
    mutable qint64 reads = 0;
};

// A report and the datasets it reads, kept together for pages drawn on demand.
struct Reading {
    // Each dataset sits behind its own pointer, so its address holds even when the vector grows.
    // Reports are given that bare address, and must not be used after the Reading is gone.
    std::vector<std::unique_ptr<MemoryDataset>> sets;
    // Hooks keep a pointer to this counter, so a Reading in use must stay where it is: the tests
    // hold it in a local or behind a shared pointer and never move it.
    int hookCalls = 0;
};

} // namespace

// Qt Test calls the private slots in the order they are declared, initTestCase before the tests
// and a slot ending in _data before the test of the same name. The files written go to the one
// temporary directory, removed with the object.
class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void itemsComeBackAsLaidOut();
    void pagesDrawnOutOfOrderMatchTheSequence();
    void memoryHeldDoesNotGrowWithThePages();
    void pagesDrawnOnDemandHoldNoMemoryAPage();
    void laidOutOnAWorkerAsOnTheWindowsThread();
    void pageSumCountsTheRowsThePageShows_data();
    void pageSumCountsTheRowsThePageShows();
    void pagesDrawnOnDemandAreThePagesLaidOutWhole_data();
    void pagesDrawnOnDemandAreThePagesLaidOutWhole();
    void hookedReportIsLaidOutWhole();
    void hooksThatReplayDrawOnDemand();
    void aPageIsDrawnFromTheRowItBeginsIn();
    void aFigureWiderThanItsCellIsFittedOnAPageDrawnAlone();

private:
    // A step that fails leaves the function early with done still false and bytes still 0, so the
    // figures mean something only after done has been checked.
    struct Previewed {
        qint64 bytes = 0;   // heap held by the open preview after all that
        size_t mostHeld = 0;  // pages held as items at any moment
        int pages = 0;
        bool done = false;  // every step as the person expects
    };
    // The list previewed as a person pages through it, finds a text, saves the PDF and the CSV
    // and prints.
    Previewed previewed(int rows, bool onDemand = false);

    QTemporaryDir dir_;
};

TestReportPages::Previewed TestReportPages::previewed(int rows, bool onDemand)
{
    Previewed out;
    // Taken before the report is laid out, so the difference at the end covers the pages, the
    // preview and, for pages drawn on demand, the rows kept with them.
    const size_t before = heapInUse();
    ReportPreview preview(onDemand ? denseListOnDemand(rows) : denseList(rows));
    // A reference into the preview, not a copy: the pages held are those of the very report the
    // window is showing.
    const PreparedReport& r = preview.report();
    out.pages = r.pageCount();
    preview.resize(900, 700);
    preview.show();
    // The key presses below are meant for a window that has been shown and activated. Where no
    // window can become active the wait runs out and the run counts as not done.
    if (!QTest::qWaitForWindowActive(&preview))
        return out;
    // Called after every step, so mostHeld is the highest number seen between steps and not just
    // the number left at the end.
    auto look = [&] { out.mostHeld = std::max(out.mostHeld, r.pages.pagesHeld()); };
    // Each press must advance by exactly one page. With n pages there are n - 1 presses and the
    // last leaves the preview on page n - 1.
    for (int k = 1; k < r.pageCount(); ++k) {
        QTest::keyClick(&preview, Qt::Key_PageDown);
        if (preview.currentPage() != k)
            return out;
        if (k % 50 == 0)
            QTest::qWait(1);  // the page painted
        look();
    }
    // Back to the first page, so the search that follows has nearly the whole report to go
    // through. Page numbers are printed from 1 and counted from 0: with 503 pages the text "Pagina
    // 500 de" is on page index 499, which is pageCount() - 4. The "de" keeps "Pagina 50" from
    // matching.
    QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
    if (preview.currentPage() != 0 || !preview.findNext(QStringLiteral("Pagina %1 de").arg(r.pageCount() - 3)) ||
        preview.currentPage() != r.pageCount() - 4)
        return out;
    look();
    const QString pdf = dir_.filePath(QStringLiteral("visualizada.pdf"));
    if (!preview.exportPdfTo(pdf) || !preview.exportCsvTo(dir_.filePath(QStringLiteral("visualizada.csv"))))
        return out;
    look();
    // Printing goes through QPrinter's own PDF output, so the printing code runs without a printer
    // being installed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath(QStringLiteral("impressa.pdf")));
    if (!r.print(printer))
        return out;
    look();
    // Measured with the preview still open, since what it holds while in use is the point. Costs
    // that don't depend on the length of the report are also in this figure; the callers cancel
    // them by subtracting a short run from a long one.
    out.bytes = qint64(heapInUse()) - qint64(before);
    out.done = true;
    return out;
}

void TestReportPages::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip all the tests, which is right here because they
    // write their files into this directory.
    QVERIFY(dir_.isValid());
    // fonts and their measures, kept from one report to the next, set up before anything is measured
    denseList(100);
}

void TestReportPages::itemsComeBackAsLaidOut()
{
    PreparedPage page;
    page.size = QSizeF(794.5, 1123.25);
    // The items below are set up to strain a compact store: measures that aren't whole numbers,
    // fields left at their defaults, and fields that all differ from them.
    TextItem plain;
    plain.box = QRectF(37.795, 100.125, 60, 16);
    plain.color = Qt::black;
    plain.lines = {QStringLiteral("2990")};
    plain.widths = {-1};
    plain.text = plain.lines.front();
    plain.lineHeight = 12.4375;
    plain.ascent = 9.8;
    // Starts as a copy and then changes nearly every field, so a field dropped on the way in or
    // out shows up as its default.
    TextItem wrapped = plain;
    // A negative position, a sum that has no exact binary form (0.1 + 0.2), a very large width and
    // a height of zero: storing them as rounded or narrower numbers would change them.
    wrapped.box = QRectF(-3.5, 0.1 + 0.2, 1e6, 0);
    wrapped.text = QStringLiteral("Descrição longa quebrada em linhas\ncom € e “aspas”");
    wrapped.lines = {QStringLiteral("Descrição longa"), QStringLiteral("quebrada em linhas"), QStringLiteral("com € e “aspas”")};
    // One width per line, with a -1 between two real widths, so the entries can't be mixed up or
    // left out without being noticed. The 1.0 / 3 again needs full precision.
    wrapped.widths = {71.25, -1, 1.0 / 3};
    wrapped.font = 3;
    wrapped.fill = QColor(0xCC, 0xFF, 0xCC);
    // The alpha of 200 must return too, not just the red, green and blue.
    wrapped.color = QColor(0x80, 0, 0, 200);
    wrapped.frame = Frame{Frame::Left | Frame::Bottom, 0.5, Qt::blue};
    wrapped.hAlign = HAlign::Right;
    wrapped.vAlign = VAlign::Bottom;
    wrapped.clip = false;
    wrapped.padX = 2;
    wrapped.padY = 1.5;
    wrapped.band = BandType::PageFooter;
    // A text item with neither text nor lines, only a box and a fill.
    TextItem empty;
    empty.box = QRectF(1, 2, 3, 4);
    empty.fill = Qt::yellow;
    // Its single line is "2990" but its text is "2990 " with a space at the end. Keeping one
    // string for both, as would do for the plain item, would lose that space.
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
    // The plain item comes first and again last, at index 8, with other kinds in between. Anything
    // carried over from one item to the next must not leak into it. Index 8 is also the one
    // replaced further down.
    page.items = {plain, line, wrapped, picture, empty, shape, sameLineOtherText, barcode, plain};

    PageList pages;
    pages.push_back(PreparedPage{QSizeF(10, 10), {plain}, {}});
    pages.push_back(page);
    // The copy shares the lists; a page added to it leaves the first list alone.
    PageList copy = pages;
    copy.push_back(page);
    QCOMPARE(pages.size(), size_t(2));
    QCOMPARE(copy.size(), size_t(3));
    // Both the text and its only line are changed, so the replacement is a complete item of its
    // own and not a line that disagrees with its text.
    TextItem last = plain;
    last.text = last.lines.front() = QStringLiteral("Pagina 2 de 2");
    pages.replaceItem(1, 8, last);

    const auto back = pages.page(1);
    QCOMPARE(back->size, page.size);
    QCOMPARE(back->items.size(), page.items.size());
    // The expected page gets the same replacement, after which all nine items are compared, so the
    // eight neighbours of the replaced one are checked for staying as they were.
    page.items.back() = last;
    for (size_t i = 0; i < page.items.size(); ++i)
        QVERIFY2(differs(back->items[i], page.items[i]).isEmpty(),
                 qPrintable(QStringLiteral("item %1: %2").arg(i).arg(differs(back->items[i], page.items[i]))));
    QVERIFY(!copy.page(2)->items.empty());
    // The copy was made before the replacement and shares its pages with the first list, yet it
    // must go on showing "2990", both on the page added to it and, through the index operator, on
    // the page the two lists share.
    QCOMPARE(std::get<TextItem>(copy.page(2)->items.back()).text, QStringLiteral("2990"));
    QCOMPARE(std::get<TextItem>(copy[1].items.back()).text, QStringLiteral("2990"));
}

void TestReportPages::pagesDrawnOutOfOrderMatchTheSequence()
{
    const PreparedReport r = denseList(kRowsFor500Pages);
    const int n = r.pageCount();
    QVERIFY2(n >= 500, qPrintable(QString::number(n)));
    // The last page first, then a jump to the start, then the middle: no page follows its
    // neighbour, so one that leaned on what was drawn just before it would come out different.
    const std::vector<int> probes{n - 1, 0, n / 2};
    std::vector<QStringList> texts(static_cast<size_t>(n));
    std::map<int, QImage> drawn;
    qint64 total = 0;
    int rows = 0;
    QList<qint64> groups;
    for (int k = 0; k < n; ++k) {
        // The sequence is read once from front to back and its texts kept. They are what the pages
        // drawn again later are compared with.
        texts[size_t(k)] = pageTexts(r, k);
        if (std::find(probes.begin(), probes.end(), k) != probes.end())
            drawn[k] = r.toImage(k, 48);
        // The count in the footer; the pages' sums, each row counted on one page.
        const QStringList& t = texts[size_t(k)];
        QCOMPARE(t.last(), QStringLiteral("Pagina %1 de %2").arg(k + 1).arg(n));
        const QString footer = t.at(t.size() - 2);
        QVERIFY2(footer.startsWith(QStringLiteral("Soma da página: ")), qPrintable(footer));
        // "Soma da página: " is 16 characters long and "Total do cliente: " 18, so what is left is
        // the bare figure for cents.
        total += cents(footer.mid(16));
        for (const QString& text : t)
            if (text.startsWith(QStringLiteral("Total do cliente: ")))
                groups << cents(text.mid(18));
        qint64 shown = 0;
        // The row's value is recognised by its place: a text of the MasterData band whose box
        // starts to the right of 600. Moving that column in the fixture would leave this loop with
        // no rows to count.
        for (const DrawItem& item : r.pages.page(size_t(k))->items)
            if (const auto* ti = std::get_if<TextItem>(&item); ti && ti->band == BandType::MasterData && ti->box.left() > 600) {
                ++rows;
                shown += cents(ti->text);
            }
        QVERIFY2(cents(footer.mid(16)) == shown, qPrintable(QStringLiteral("page %1: %2").arg(k + 1).arg(footer)));
    }
    // A row lost at a page break or shown on two pages changes this count, even where each page's
    // sum agrees with the rows on it.
    QCOMPARE(rows, kRowsFor500Pages);
    qint64 expected = 0;
    QList<qint64> expectedGroups;
    for (int i = 1; i <= kRowsFor500Pages; ++i) {
        // The same formula as in orders, turned into whole cents so the sums below are exact: i =
        // 300 gives 307550.
        const qint64 v = qRound64((10.25 * (i % 1000) + 0.5) * 100);
        expected += v;
        // i / 7 changes at each multiple of 7. For i = 1 both quotients are 0, so the first group
        // has to be opened by name, and last() below would otherwise run on an empty list. Row
        // 24150 is 7 * 3450 and so makes a final group of a single row, 1538.00.
        if (i == 1 || i / 7 != (i - 1) / 7)
            expectedGroups << 0;
        expectedGroups.last() += v;
    }
    QCOMPARE(total, expected);
    // Compared in page order, without sorting. A group split by a page break must still print its
    // whole total, and just once.
    QCOMPARE(groups, expectedGroups);

    // Last, first, middle: each drawn afresh, as in the sequence.
    for (int k : probes) {
        // These pages were read long ago in the loop above, with many others drawn since. Texts
        // and pixels must both match the first drawing.
        QCOMPARE(pageTexts(r, k), texts[size_t(k)]);
        QVERIFY2(r.toImage(k, 48) == drawn[k], qPrintable(QStringLiteral("page %1").arg(k + 1)));
    }
    // More than 500 pages have been read by now, and still no more than three may be held as
    // items.
    QVERIFY(r.pages.pagesHeld() <= 3);

    // The PDF has every page, each with its own footer.
    const QString pdf = dir_.filePath(QStringLiteral("ordem.pdf"));
    r.writePdf(pdf, false);
    KQ_RUN_TOOL(info, "pdfinfo", pdf);
    // The word boundary after the number keeps a longer page count that starts with the same
    // digits from passing.
    QVERIFY2(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(n))),
             info.out.constData());
    // The PDF's pages are numbered from 1, hence k + 1. The page's number and its fifth text are
    // both looked for, so a page with the right footer but another page's rows is noticed.
    for (int k : probes) {
        const QString got = kqtest::pdfText(pdf, k + 1, false);
        QVERIFY2(!got.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(got.contains(QStringLiteral("Pagina %1 de %2").arg(k + 1).arg(n)), qPrintable(got.left(300)));
        QVERIFY2(got.contains(texts[size_t(k)].at(4)), qPrintable(texts[size_t(k)].at(4)));
    }
}

void TestReportPages::memoryHeldDoesNotGrowWithThePages()
{
    // The fonts drawn on screen, on paper and in a PDF set up once.
    previewed(kRowsFor500Pages / 5);
    // The run before this one is thrown away: it pays for what is set up once. The short report
    // has 4830 rows, about 100 pages, against some 500 for the long one.
    const Previewed small = previewed(kRowsFor500Pages / 5);
    const Previewed large = previewed(kRowsFor500Pages);
    QVERIFY(small.done && large.done);
    QVERIFY(large.pages >= 500);
    QVERIFY2(small.mostHeld <= 3 && large.mostHeld <= 3, qPrintable(QString::number(large.mostHeld)));
    // Held as items, a page of this list takes about 170 KB; as a display list, a few.
    const double perPage = double(large.bytes - small.bytes) / double(large.pages - small.pages);
    // Dividing the difference in bytes by the difference in pages cancels what both runs hold
    // regardless of length. Over about 400 pages, 8 KB each allows some 3 MB, while pages kept as
    // items at 170 KB would come to nearly 70 MB.
    QVERIFY2(perPage < 8 * 1024, qPrintable(QStringLiteral("%1 bytes a page").arg(perPage)));
}

void TestReportPages::pagesDrawnOnDemandHoldNoMemoryAPage()
{
    // paged through, searched, written to PDF and CSV and printed as a person does, the pages
    // drawn on demand hold what the rows hold and a few hundred bytes a page
    previewed(kRowsFor500Pages / 5, true);
    // As with the pages laid out whole, a first run is thrown away and two lengths are compared,
    // so only what grows with the report is left.
    const Previewed small = previewed(kRowsFor500Pages / 5, true);
    const Previewed large = previewed(kRowsFor500Pages, true);
    QVERIFY(small.done && large.done);
    QVERIFY(large.pages >= 500);
    QVERIFY2(small.mostHeld <= 3 && large.mostHeld <= 3, qPrintable(QString::number(large.mostHeld)));
    // the rows go with the pages: what the preview holds beyond them, a page
    auto rowsHeld = [](int rows) {
        // The rows are built alone and measured while still alive: the returned value is worked
        // out before held is destroyed.
        const size_t before = heapInUse();
        const MemoryDataset held = orders(rows);
        return qint64(heapInUse()) - qint64(before);
    };
    // Divided by the same difference in pages as the preview's bytes, so the two figures can be
    // subtracted from each other.
    const double rowsPerPage = double(rowsHeld(kRowsFor500Pages) - rowsHeld(kRowsFor500Pages / 5)) /
                               double(large.pages - small.pages);
    // The on-demand report has to keep its rows, and that cost isn't the pages' doing. What
    // remains is what each page adds by itself, and it must stay under 2 KB.
    const double perPage = double(large.bytes - small.bytes) / double(large.pages - small.pages) - rowsPerPage;
    QVERIFY2(perPage < 2048, qPrintable(QStringLiteral("%1 bytes a page beside its rows' %2").arg(perPage).arg(rowsPerPage)));
}

void TestReportPages::laidOutOnAWorkerAsOnTheWindowsThread()
{
    // A window may lay its report out on a worker thread and show the pages on its own.
    const PreparedReport here = denseList(3000);
    // Empty until the worker fills it. A PreparedReport is made entirely on the other thread, and
    // the optional tells whether that happened.
    std::optional<PreparedReport> there;
    std::unique_ptr<QThread> worker(QThread::create([&] { there = denseList(3000); }));
    worker->start();
    // Besides waiting, this orders the two threads: everything the worker wrote is visible here
    // once wait has returned true.
    QVERIFY(worker->wait(60000));
    QVERIFY(there);
    QCOMPARE(there->pageCount(), here.pageCount());
    QCOMPARE(there->fonts.size(), here.fonts.size());
    // The fonts must match in number and order. That is what lets the items be compared with
    // differs, font number against font number, without looking the fonts up.
    for (size_t f = 0; f < here.fonts.size(); ++f)
        QCOMPARE(there->fonts[f], here.fonts[f]);
    for (int k = 0; k < here.pageCount(); ++k) {
        const auto a = here.pages.page(size_t(k)), b = there->pages.page(size_t(k));
        QCOMPARE(b->items.size(), a->items.size());
        for (size_t i = 0; i < a->items.size(); ++i)
            QVERIFY2(differs(b->items[i], a->items[i]).isEmpty(),
                     qPrintable(QStringLiteral("page %1 item %2: %3").arg(k + 1).arg(i).arg(differs(b->items[i], a->items[i]))));
    }
    // Drawing happens on this thread with pages made on the other, which is the way a window would
    // use them.
    for (int k : {0, here.pageCount() - 1})
        QVERIFY(there->toImage(k, 48) == here.toImage(k, 48));
}

void TestReportPages::pageSumCountsTheRowsThePageShows_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<bool>("keepFooter");
    QTest::addColumn<QString>("bandColumns");
    QTest::addColumn<QString>("pageColumns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tallRow");  // its note longer than a page
    // A tallRow of 0 means none, since rows are numbered from 1. The cases with two columns get
    // 250 rows instead of 140, because twice as many fit on a page and the test asks for at least
    // three pages.
    QTest::newRow("lista") << false << false << QString() << QString() << 140 << 0;
    QTest::newRow("grupos") << true << false << QString() << QString() << 140 << 0;
    QTest::newRow("grupos com o rodapé junto") << true << true << QString() << QString() << 140 << 0;
    QTest::newRow("colunas da banda") << false << false << QStringLiteral(R"({"count": 2, "width": 340, "gap": 20})")
                                      << QString() << 250 << 0;
    QTest::newRow("colunas da página") << true << false << QString()
                                       << QStringLiteral(R"({"count": 2, "width": 359})") << 250 << 0;
    // Row 60 gets a note of 200 words in a box 100 wide, so it runs on over a page break, in the
    // middle of a group and with rows before and after it.
    QTest::newRow("linha mais alta que a página") << true << false << QString() << QString() << 140 << 60;
}

void TestReportPages::pageSumCountsTheRowsThePageShows()
{
    QFETCH(bool, groups);
    QFETCH(bool, keepFooter);
    QFETCH(QString, bandColumns);
    QFETCH(QString, pageColumns);
    QFETCH(int, rows);
    QFETCH(int, tallRow);
    Report r(parseTemplate(pageSumList(groups, keepFooter, bandColumns, pageColumns), QStringLiteral("soma.json")));
    MemoryDataset ds({"Codigo", "Grupo", "Valor", "Obs"});
    QStringList note;
    // Every word carries its number, so "nota199" appears only where the note ends and tells which
    // page that is.
    for (int i = 0; i < 200; ++i)
        note << QStringLiteral("nota%1").arg(i);
    // Nine rows a group: rows 1 to 9 are group 1, row 10 opens group 2. With 140 rows there are 15
    // full groups and one of five.
    for (int n = 1; n <= rows; ++n)
        ds.addRow({n, (n - 1) / 9 + 1, double(rowCents(n)) / 100, n == tallRow ? note.join(u' ') : QString()});
    r.setDataset(QStringLiteral("itens"), &ds);
    // The case's name goes into the file name, so every case writes its own PDF and a failed one
    // can be told apart.
    const QString pdf = dir_.filePath(QStringLiteral("soma_%1.pdf").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    r.prepare().writePdf(pdf, false);
    const QString text = kqtest::pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext is missing or failed");
    // pdftotext puts a form feed after each page, the last included, so the split leaves an empty
    // piece at the end. It is dropped, or it would be taken for a page without a footer.
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));

    // The number and the value must be on the same line of text, with nothing but spaces between.
    // Two columns put two rows on one line, and the global match finds both.
    static const QRegularExpression rowRe(QStringLiteral("Item (\\d+) +([\\d.]+,\\d\\d)"));
    static const QRegularExpression sumRe(QStringLiteral("Soma da página: ([\\d.]+,\\d\\d)"));
    static const QRegularExpression countRe(QStringLiteral("Itens da página: (\\d+)"));
    static const QRegularExpression groupRe(QStringLiteral("Total do grupo: ([\\d.]+,\\d\\d)"));
    static const QRegularExpression totalRe(QStringLiteral("Total geral: ([\\d.]+,\\d\\d)"));
    QList<int> seen;
    int tallStarts = -1, tallEnds = -1;
    QList<qint64> groupTotals;
    qint64 grand = -1;
    for (int k = 0; k < pages.size(); ++k) {
        const QString& page = pages.at(k);
        const QString where = QStringLiteral("página %1").arg(k + 1);
        qint64 sum = 0;
        int count = 0;
        for (auto m = rowRe.globalMatch(page); m.hasNext();) {
            const auto row = m.next();
            const int n = row.captured(1).toInt();
            // The printed value is checked first; after that the sums can use the exact cents from
            // rowCents.
            QCOMPARE(cents(row.captured(2)), rowCents(n));
            seen << n;
            if (n == tallRow)
                tallStarts = k;
            sum += rowCents(n);
            ++count;
        }
        const auto s = sumRe.match(page);
        const auto c = countRe.match(page);
        QVERIFY2(s.hasMatch() && c.hasMatch(), qPrintable(where));
        // The page's sum must be that of the rows whose number is printed on the page. A row
        // carried over to the next page counts where it starts.
        QVERIFY2(cents(s.captured(1)) == sum,
                 qPrintable(QStringLiteral("%1: %2, as linhas somam %3").arg(where, s.captured(1)).arg(sum)));
        QVERIFY2(c.captured(1).toInt() == count,
                 qPrintable(QStringLiteral("%1: %2 itens, mostra %3").arg(where, c.captured(1)).arg(count)));
        if (page.contains(QStringLiteral("nota199")))
            tallEnds = k;
        for (auto m = groupRe.globalMatch(page); m.hasNext();)
            groupTotals << cents(m.next().captured(1));
        if (const auto t = totalRe.match(page); t.hasMatch())
            grand = cents(t.captured(1));
    }
    // The tall row must really have crossed a page break, otherwise this case would pass without
    // testing what it is for.
    if (tallRow)
        QVERIFY2(tallStarts >= 0 && tallEnds > tallStarts, qPrintable(QStringLiteral("%1 %2").arg(tallStarts).arg(tallEnds)));
    // Every row once; the group and report totals as the data make them.
    std::sort(seen.begin(), seen.end());
    // Rows across columns are read line by line, so they arrive out of order and are sorted first.
    // As many numbers as rows, the lowest 1, the highest rows and no two alike: together that
    // means each row was shown exactly once.
    QCOMPARE(seen.size(), rows);
    QCOMPARE(seen.front(), 1);
    QCOMPARE(seen.back(), rows);
    QCOMPARE(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    qint64 expected = 0;
    QList<qint64> expectedGroups;
    for (int n = 1; n <= rows; ++n) {
        expected += rowCents(n);
        // A new total is opened at rows 1, 10, 19 and so on, so the list is never empty when
        // last() is used.
        if ((n - 1) % 9 == 0)
            expectedGroups << 0;
        expectedGroups.last() += rowCents(n);
    }
    // grand starts at -1, so a report that never printed its total fails here rather than passing
    // by chance.
    QCOMPARE(grand, expected);
    // in reading order, across page columns
    std::sort(groupTotals.begin(), groupTotals.end());
    std::sort(expectedGroups.begin(), expectedGroups.end());
    if (groups)
        QCOMPARE(groupTotals, expectedGroups);
    else
        QVERIFY(groupTotals.isEmpty());
}

void TestReportPages::pagesDrawnOnDemandAreThePagesLaidOutWhole_data()
{
    QTest::addColumn<QString>("list");  // "dense" or the page sum list
    QTest::addColumn<bool>("groups");
    QTest::addColumn<bool>("keepFooter");
    QTest::addColumn<QString>("bandColumns");
    QTest::addColumn<QString>("pageColumns");
    QTest::addColumn<bool>("growingNote");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tallRow");
    QTest::addColumn<QString>("notes");       // "curtas", or "linhas": several lines, blank ones and breaks of each kind
    QTest::addColumn<QString>("rowObjects");  // more objects in the row's band
    QTest::addColumn<QString>("noteAlign");
    // The dense list comes from its own fixture and uses just the row count; the columns about
    // groups, notes and columns are ignored for it. Its footer prints the number of pages, which a
    // page drawn alone must know too.
    QTest::newRow("lista densa, página n de N") << "dense" << true << false << QString() << QString() << false << 1500 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    QTest::newRow("soma da página") << "soma" << false << false << QString() << QString() << false << 300 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    QTest::newRow("grupos") << "soma" << true << false << QString() << QString() << false << 300 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    QTest::newRow("grupos com o rodapé junto") << "soma" << true << true << QString() << QString() << false << 300 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    QTest::newRow("nota que cresce") << "soma" << true << true << QString() << QString() << true << 300 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    QTest::newRow("colunas da banda") << "soma" << false << false << QStringLiteral(R"({"count": 2, "width": 340, "gap": 20})")
                                      << QString() << false << 400 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    QTest::newRow("colunas da página") << "soma" << true << false << QString()
                                       << QStringLiteral(R"({"count": 2, "width": 359})") << false << 400 << 0
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    // Row 150 of 300 has the long note, so pages before, across and after it are all compared.
    QTest::newRow("linha mais alta que a página") << "soma" << true << false << QString() << QString() << true << 300 << 150
        << QStringLiteral("curtas") << QString() << QStringLiteral("left");
    // rows whose note breaks into lines, with what lies below it moved down (or not) by it
    const QString below = QStringLiteral(R"({"type": "line", "left": 240, "top": 18, "width": 100, "height": 0},
    {"type": "text", "left": 250, "top": 19, "width": 80, "height": 14, "text": "fim [itens.\"Codigo\"]"},
    {"type": "text", "left": 0, "top": 19, "width": 100, "height": 14, "text": "ao lado"},
    {"type": "text", "left": 350, "top": 19, "width": 100, "height": 14, "shift": false, "text": "fixo"})");
    // The note's box ends at 17 (top 1, height 16), so the line at 18 and the text at 19 lie under
    // it. "ao lado" starts at the left edge, outside the note's width, and "fixo" asks not to be
    // shifted. Wherever each ends up, both ways of making the page must agree.
    QTest::newRow("notas em linhas, o que está abaixo desce")
        << "soma" << true << false << QString() << QString() << true << 300 << 0
        << QStringLiteral("linhas") << below << QStringLiteral("left");
    QTest::newRow("notas em linhas alinhadas à direita")
        << "soma" << false << true << QString() << QString() << true << 300 << 0
        << QStringLiteral("linhas") << below << QStringLiteral("right");
    // The added text starts at 200, left of the note at 240, with a width of just 10 and autoWidth
    // set, so its extent depends on the row's value and not on the template alone.
    QTest::newRow("notas em linhas ao lado de um texto de largura própria")
        << "soma" << true << false << QString() << QString() << true << 300 << 0 << QStringLiteral("linhas")
        << below + QStringLiteral(R"(,
    {"type": "text", "left": 200, "top": 34, "width": 10, "height": 14, "autoWidth": true, "text": "[itens.\"Valor\"]"})")
        << QStringLiteral("left");
    QTest::newRow("notas em linhas, uma mais alta que a página")
        << "soma" << true << false << QString() << QString() << true << 300 << 150
        << QStringLiteral("linhas") << below << QStringLiteral("left");
}

void TestReportPages::pagesDrawnOnDemandAreThePagesLaidOutWhole()
{
    QFETCH(QString, list);
    QFETCH(bool, groups);
    QFETCH(bool, keepFooter);
    QFETCH(QString, bandColumns);
    QFETCH(QString, pageColumns);
    QFETCH(bool, growingNote);
    QFETCH(int, rows);
    QFETCH(int, tallRow);
    QFETCH(QString, notes);
    QFETCH(QString, rowObjects);
    QFETCH(QString, noteAlign);
    // the report made twice over the same rows: laid out whole, and on demand
    auto make = [&](Reading& keep) {
        // The dataset goes into keep before the report takes its address, and the report is
        // returned by value. Whoever calls make must let keep outlive the report.
        if (list == QLatin1String("dense")) {
            keep.sets.push_back(std::make_unique<MemoryDataset>(orders(rows)));
            Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
            r.setDataset(QStringLiteral("ped"), keep.sets.back().get());
            r.setPrintDate(QDate(2024, 7, 1));
            return r;
        }
        Report r(parseTemplate(pageSumList(groups, keepFooter, bandColumns, pageColumns, growingNote, rowObjects, noteAlign),
                               QStringLiteral("soma.json")));
        auto ds = std::make_unique<MemoryDataset>(QStringList{"Codigo", "Grupo", "Valor", "Obs"});
        QStringList note;
        for (int i = 0; i < 200; ++i)
            note << QStringLiteral("nota%1").arg(i);
        // a note of lines: short ones, blank ones, one that breaks, line ends of each kind
        const auto lines = [](int n) {
            // Which text a row gets depends on its number alone, so the two datasets built by the
            // two calls are equal. The cases cover "\r\n", a lone "\r", breaks at the start and
            // the end, a trailing space, a word too long for the line and no note at all.
            switch (n % 6) {
            case 0: return QStringLiteral("pedido %1\nentregue").arg(n);
            case 1: return QStringLiteral("a\r\nb\rc\n");
            case 2: return QStringLiteral("\n\nobservação longa do item %1 que quebra\n").arg(n);
            case 3: return QStringLiteral("%1 ").arg(n);
            case 4: return QStringLiteral("Descriçãolongademaisparaumalinhasó %1\n ").arg(n);
            default: return QString();
            }
        };
        // The tall row's long note wins over the notes in lines. With "curtas" each fifth row has
        // a short note and the others none.
        for (int n = 1; n <= rows; ++n)
            ds->addRow({n, (n - 1) / 9 + 1, double(rowCents(n)) / 100,
                        n == tallRow ? note.join(u' ')
                        : notes == QLatin1String("linhas") ? lines(n)
                        : n % 5 == 0 ? QStringLiteral("observação do item %1").arg(n) : QString()});
        r.setDataset(QStringLiteral("itens"), ds.get());
        // Moving the unique pointer moves the ownership and not the dataset, so the address given
        // to the report the line before stays good.
        keep.sets.push_back(std::move(ds));
        return r;
    };
    // Declared before the report that reads it, so it is destroyed after it.
    Reading wholeData;
    Report wholeReport = make(wholeData);
    const PreparedReport whole = wholeReport.prepare();
    auto keep = std::make_shared<Reading>();
    // make fills the Reading that keep already owns, and the shared pointer then travels with the
    // pages. Its own rows, apart from the first report's, keep the two ways from sharing a cursor.
    const PreparedReport onDemand = Report::prepareOnDemand(make(*keep), keep);
    // With four pages or more the last, the first and the middle one are three different pages:
    // for four they are 3, 0 and 2.
    QVERIFY2(whole.pageCount() >= 4, qPrintable(QString::number(whole.pageCount())));
    QCOMPARE(onDemand.pageCount(), whole.pageCount());
    QCOMPARE(onDemand.csvColumns, whole.csvColumns);
    // out of order: the last page, the first, one from the middle, then every page backwards
    std::vector<int> order{whole.pageCount() - 1, 0, whole.pageCount() / 2};
    // Going backwards, each page is asked for before the one that precedes it in the report. The
    // three pages drawn first come round a second time and must be the same again.
    for (int k = whole.pageCount() - 1; k >= 0; --k)
        order.push_back(k);
    for (int k : order) {
        const auto a = whole.pages.page(size_t(k));
        const auto b = onDemand.pages.page(size_t(k));
        const QString where = QStringLiteral("página %1").arg(k + 1);
        QCOMPARE(b->size, a->size);
        QVERIFY2(b->items.size() == a->items.size(),
                 qPrintable(where + QStringLiteral(": %1 itens, %2 laid out whole").arg(b->items.size()).arg(a->items.size())));
        for (size_t i = 0; i < a->items.size(); ++i) {
            // The on-demand report may meet its fonts in another order, so they are compared as
            // fonts and not by number.
            const QString d = differsIn(whole, *a, a->items[i], onDemand, *b, b->items[i]);
            QVERIFY2(d.isEmpty(), qPrintable(where + QStringLiteral(", item %1: ").arg(i) + d));
        }
    }
    // the outputs that go through every page read the same pages
    QCOMPARE(onDemand.toCsv(), whole.toCsv());
    // A digit that turns up in many rows, so the search has hits on many pages and their order and
    // places are compared as well.
    QCOMPARE(onDemand.find(QStringLiteral("9")), whole.find(QStringLiteral("9")));
    // a page drawn on demand holds nothing beyond the few drawn last
    QVERIFY(onDemand.pages.pagesHeld() <= 3);
}

void TestReportPages::hookedReportIsLaidOutWhole()
{
    // a hook keeps state of its own: here a running count it prints, which a page drawn again
    // would see already counted
    auto keep = std::make_shared<Reading>();
    keep->sets.push_back(std::make_unique<MemoryDataset>(orders(600)));
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
    r.setDataset(QStringLiteral("ped"), keep->sets.back().get());
    r.setPrintDate(QDate(2024, 7, 1));
    auto seen = std::make_shared<int>(0);
    // The hook reaches the layout through the event, since the report it was set on is moved away
    // before the pages are made. The counter is captured as a shared pointer, so the test and the
    // hook see the same one.
    r.setBeforePrint(QStringLiteral("MasterData1"), [seen](PrintEvent& e) {
        ++*seen;
        // Visibility hangs on the running count and not on the row. Called a second time for the
        // same row, the hook could print something else.
        e.report.layout().findBand(QStringLiteral("MasterData1"))->objects().front()->setVisible(*seen % 2 == 1);
    });
    const PreparedReport pages = Report::prepareOnDemand(std::move(r), keep);
    // One call a row, all made before prepareOnDemand returned: the report never said its hooks
    // replay.
    QCOMPARE(*seen, 600);
    QVERIFY(pages.pageCount() >= 4);
    // drawn from what was laid out, the hook not called again
    const QStringList last = pageTexts(pages, pages.pageCount() - 1);
    const QStringList first = pageTexts(pages, 0);
    // Reading the last page and then the first added no calls.
    QCOMPARE(*seen, 600);
    QVERIFY2(first.size() > 0 && last.size() > 0, "pages without texts");
    // an odd row prints its number twice (its order and its line), an even row once
    QCOMPARE(last.count(QStringLiteral("599")), 2);
    QCOMPARE(last.count(QStringLiteral("600")), 1);
}

void TestReportPages::hooksThatReplayDrawOnDemand()
{
    // a hook that sets what it changes from the row at hand: a page drawn on its own is the page
    // laid out whole
    auto make = [](Reading& keep) {
        keep.sets.push_back(std::make_unique<MemoryDataset>(orders(900)));
        Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
        MemoryDataset* ds = keep.sets.back().get();
        r.setDataset(QStringLiteral("ped"), ds);
        r.setPrintDate(QDate(2024, 7, 1));
        // The counter lives in the Reading, next to the rows, so it remains valid for the hook as
        // long as the pages can be drawn.
        int* calls = &keep.hookCalls;
        r.setBeforePrint(QStringLiteral("MasterData1"), [ds, calls](PrintEvent& e) {
            ++*calls;
            // Everything the hook changes follows from the current row, whichever rows came
            // before.
            const bool even = ds->value(QStringLiteral("Pedido")).toInt() % 2 == 0;
            const auto& objects = e.report.layout().findBand(QStringLiteral("MasterData1"))->objects();
            // Both settings are written for even and for odd rows alike. The object keeps what it
            // was given, so a row that set nothing would show the previous row's look, and a page
            // drawn alone would differ.
            objects.front()->setVisible(!even);
            // The cast isn't checked at run time: the band's last object must be a text object.
            static_cast<TextObject&>(*objects.back()).setFontColor(even ? Qt::red : Qt::black);
        });
        // This is the caller's promise that running the hooks again gives the same result. Without
        // it a report with hooks is laid out in full, as the test with the running count shows.
        r.setHooksReplay(true);
        return r;
    };
    Reading wholeData;
    Report wholeReport = make(wholeData);
    const PreparedReport whole = wholeReport.prepare();
    auto keep = std::make_shared<Reading>();
    const PreparedReport onDemand = Report::prepareOnDemand(make(*keep), keep);
    QCOMPARE(onDemand.pageCount(), whole.pageCount());
    // The calls made while the page breaks were worked out. Everything beyond this number comes
    // from drawing pages.
    const int counted = keep->hookCalls;
    for (int k : {whole.pageCount() - 1, 0, whole.pageCount() / 2, 1}) {
        const auto a = whole.pages.page(size_t(k));
        const auto b = onDemand.pages.page(size_t(k));
        QCOMPARE(b->items.size(), a->items.size());
        for (size_t i = 0; i < a->items.size(); ++i) {
            const QString d = differsIn(whole, *a, a->items[i], onDemand, *b, b->items[i]);
            QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("página %1, item %2: ").arg(k + 1).arg(i) + d));
        }
    }
    // drawn when asked for: the hooks ran again for the rows of the pages drawn, and only those
    QVERIFY(keep->hookCalls > counted);
    // Four pages of the whole list take far less than half the calls of the first pass. The two
    // checks together also fail if that pass had called no hook at all.
    QVERIFY2(keep->hookCalls - counted < counted / 2, qPrintable(QString::number(keep->hookCalls - counted)));
}

void TestReportPages::aPageIsDrawnFromTheRowItBeginsIn()
{
    // the last page of a long list is drawn from the rows it shows, not from the first row on
    struct Rows {
        CountingDataset ds{{"Pedido", "Cliente", "Data", "Cidade", "UF", "Qtd", "Valor"}};
    };
    auto keep = std::make_shared<Rows>();
    MemoryDataset source = orders(3000);
    // orders gives a plain MemoryDataset, so its rows are copied one by one into the counting one.
    // The copy reads from source, and keep's counter is not touched by it.
    for (bool more = source.first(); more; more = source.next()) {
        QVariantList row;
        for (int c = 0; c < source.fieldCount(); ++c)
            row << source.value(c);
        keep->ds.addRow(row);
    }
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
    r.setDataset(QStringLiteral("ped"), &keep->ds);
    r.setPrintDate(QDate(2024, 7, 1));
    const PreparedReport pages = Report::prepareOnDemand(std::move(r), keep);
    // The values read to find the page breaks, which is a pass over the whole list and serves as
    // the measure for a single page.
    const qint64 counting = keep->ds.reads;
    QVERIFY(pages.pageCount() >= 50);
    keep->ds.reads = 0;
    const QStringList last = pageTexts(pages, pages.pageCount() - 1);
    // Shows that the page drawn is the one with the final row, so the small number of reads isn't
    // that of an empty page.
    QVERIFY(last.contains(QStringLiteral("3000")));
    // The last of at least 50 pages may cost less than a tenth of the full pass. Starting again
    // from the first row would cost about as much as the pass itself.
    QVERIFY2(keep->ds.reads * 10 < counting,
             qPrintable(QStringLiteral("%1 values read for the last page, %2 for the page count").arg(keep->ds.reads).arg(counting)));
}


void TestReportPages::aFigureWiderThanItsCellIsFittedOnAPageDrawnAlone()
{
    // the value's cell holds "100,75" at the list's size, not "3.075,50": the wide ones drawn
    // whole in a smaller size, on a page drawn alone as on the report laid out whole
    const auto make = [](MemoryDataset& ds) {
        Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
        // The value is the band's last object. Its cell is narrowed in the layout before anything
        // is prepared, so both ways work from the same narrow cell.
        r.layout().findBand(QStringLiteral("MasterData1"))->objects().back()->setWidth(34);
        r.setDataset(QStringLiteral("ped"), &ds);
        r.setPrintDate(QDate(2024, 7, 1));
        return r;
    };
    MemoryDataset wholeData = orders(300);
    Report wholeReport = make(wholeData);
    const PreparedReport whole = wholeReport.prepare();
    auto keep = std::make_shared<MemoryDataset>(orders(300));
    const PreparedReport onDemand = Report::prepareOnDemand(make(*keep), keep);
    QVERIFY(whole.pageCount() >= 4);
    QCOMPARE(onDemand.pageCount(), whole.pageCount());
    int fitted = 0;
    for (int k : {whole.pageCount() - 1, 0, whole.pageCount() / 2, 1}) {
        const auto a = whole.pages.page(size_t(k));
        const auto b = onDemand.pages.page(size_t(k));
        QCOMPARE(b->items.size(), a->items.size());
        for (size_t i = 0; i < a->items.size(); ++i) {
            const QString d = differsIn(whole, *a, a->items[i], onDemand, *b, b->items[i]);
            QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("página %1, item %2: ").arg(k + 1).arg(i) + d));
            const auto* t = std::get_if<TextItem>(&b->items[i]);
            // The value cells are picked out by their narrow box and the comma in their text; the
            // hundredth allows for rounding in the width.
            if (!t || t->box.width() > 34.01 || !t->text.contains(u','))
                continue;
            QCOMPARE(t->lines.size(), 1);
            // The line must fit between the padding on both sides, again with a hundredth to
            // spare, and it must still be a single line: the figure is made smaller, not broken.
            QVERIFY2(t->widths.value(0) <= t->box.width() - 2 * t->padX + 0.01, qPrintable(t->text));
            if (onDemand.fontOf(*b, t->font).pointSizeF() < 8)
                ++fitted;
        }
        // drawn without a font missing
        QVERIFY(!onDemand.toImage(k).isNull());
    }
    // Without at least one figure in a size below 8 the checks above would have passed with
    // nothing fitted.
    QVERIFY(fitted > 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    onDemand.writePdf(pdf, false);
    // Order 300 is the widest and the last: 10.25 * 300 + 0.5 = 3075.50. Finding it complete in
    // the PDF's text shows that it was not cut off there either.
    QVERIFY2(kqtest::pdfText(pdf, 0, false).contains(QStringLiteral("3.075,50")), "the widest value not printed whole");
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it; without that the program doesn't link.
KQ_REGISTER_TEST(TestReportPages, "test_report_pages");
#include "test_report_pages.moc"
