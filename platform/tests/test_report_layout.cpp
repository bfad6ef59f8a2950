// Layout on prepared pages: page flow, growing bands, band and page columns, groups and sums,
// hooks, bound fields and pictures.
#include "testsupport/test_paths.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "report_test_support.h"
#include "testsupport/test_main.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

using namespace report;
using reporttest::fixture;
using reporttest::item;
using reporttest::items;
using reporttest::texts;

namespace {

// Prepares small reports and reads the placed items back from their pages to check flow, growth,
// columns, groups, hooks, figures, pictures and SQL sources. A test loads a fixture or parses a
// template written in place, attaches a dataset under the name the bands use, calls prepare and
// looks items up by their printed text. The pointers found that way lead into the PreparedReport,
// which therefore has to outlive them. Settings changed on a Report stay for its next prepare,
// which some tests rely on and others avoid by building a new report. Positions are compared in
// report units, of which 96 make an inch, with mm converting from millimetres.
MemoryDataset listRows(int n)
{
    MemoryDataset ds({"Codigo", "Descricao", "Valor"});
    for (int i = 1; i <= n; ++i)
        ds.addRow({i, QStringLiteral("Item %1 ação").arg(i), 10.25 * i});
    return ds;
}

// Gives an int and not the container's own size type, so callers can compare it with plain
// literals in QCOMPARE.
int count(const PreparedReport& r, int page, const QString& text)
{
    return int(items(r, page, text).size());
}

// One figure, 8.888.888,89, in a cell of the given width, font size, padding and alignment.
PreparedReport figureInCell(double width, double size, double padding, const QString& align = QStringLiteral("right"))
{
    // Starting the cell at 100 leaves room on its left for a right-aligned figure that is wider
    // than the cell. The placeholders are filled by number, not by where they stand: %1 width, %2
    // padding, %3 font size, %4 alignment.
    const QString json = QStringLiteral(R"({"name": "f", "bands": [{"type": "masterData", "name": "M", "dataset": "itens",
        "height": 20, "objects": [{"type": "text", "name": "Cell", "left": 100, "top": 0, "width": %1, "height": 18,
        "align": "%4", "padding": [%2, 1], "field": "Total", "dataset": "itens", "format": "#,##0.00",
        "font": {"size": %3}}]}]})").arg(width).arg(padding).arg(size).arg(align);
    Report r(parseTemplate(json.toUtf8(), QStringLiteral("f.json")));
    MemoryDataset ds({"Total"});
    ds.addRow({8888888.8888});
    r.setDataset(QStringLiteral("itens"), &ds);
    // The report and its dataset end with this function, so the prepared pages have to carry their
    // own texts and fonts.
    return r.prepare();
}

// The width that figure needs at its own size.
double figureNeed(double size, const QString& align = QStringLiteral("right"))
{
    // A cell 400 wide leaves the figure at its full size, so what is measured below is its natural
    // width.
    const PreparedReport wide = figureInCell(400, size, 2, align);
    const TextItem* natural = item(wide, QStringLiteral("8.888.888,89"));
    // Gives 0 if the figure was not printed. A caller's cell then shrinks to its padding, and the
    // caller's own lookup of the figure decides the test.
    return natural ? QFontMetricsF(wide.fonts.at(size_t(natural->font))).horizontalAdvance(natural->lines.front()) : 0;
}

} // namespace

// The slots share no members. The state they touch outside themselves is that of the process, the
// loaded fonts and a named database connection, and the slots that change it put it back at their
// end.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void pagesOfAList();
    void emptyData();
    void keepFooterMovesTheLastRow();
    void longTextGrowsItsBand();
    void autoWidthFollowsText();
    void measuresFollowTheFontsInstalled();
    void threeBandColumns();
    void pageColumnsFlowDownThenAcross();
    void groupsSumAndReset();
    void hooksPerBandAndRow();
    void boundFieldIgnoresSetText();
    void figuresStayOnOneLine_data();
    void figuresStayOnOneLine();
    void dataTextPrintsWhole_data();
    void dataTextPrintsWhole();
    void fittedFigureKeepsItsPadding_data();
    void fittedFigureKeepsItsPadding();
    void fittedFigureStopsAtFivePoints_data();
    void fittedFigureStopsAtFivePoints();
    void dataTextWithBracketsPrintsAsItStands();
    void unknownDatasetOrFieldIsReported();
    void pictures();
    void sqlQueryAndModelFeedBands();
};

// Sixty rows need three pages. Title, column headings, footer and summary are counted page by page
// first, and the rows are then followed one after another.
void TestReportLayout::pagesOfAList()
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds = listRows(60);
    r.setDataset(QStringLiteral("itens"), &ds);
    r.setPrintDate(QDate(2024, 7, 1));
    const PreparedReport p = r.prepare();

    QCOMPARE(p.pageCount(), 3);
    // The title belongs to the first page and the summary to the last, while headings, page number
    // and print date repeat on all three.
    for (int pg = 0; pg < 3; ++pg) {
        QCOMPARE(count(p, pg, QStringLiteral("Relação de itens")), pg == 0 ? 1 : 0);
        QCOMPARE(count(p, pg, QStringLiteral("Descrição")), 1);
        QCOMPARE(count(p, pg, QStringLiteral("Pagina %1 de 3").arg(pg + 1)), 1);
        QCOMPARE(count(p, pg, QStringLiteral("Impresso em: 01/07/2024")), 1);
        QCOMPARE(count(p, pg, QStringLiteral("Tot.Itens: 60")), pg == 2 ? 1 : 0);
    }
    // Every row once, in order, below the page header and above the footer.
    int lastPage = 0;
    // Together with the page, this remembers where the row before ended up. A row passes if it is
    // on a later page or lower on the same one, which rules out swapped rows.
    double lastTop = 0;
    for (int i = 1; i <= 60; ++i) {
        int pg = -1;
        const TextItem* t = item(p, QStringLiteral("Item %1 ação").arg(i), &pg);
        QVERIFY2(t, qPrintable(QString::number(i)));
        QVERIFY(pg > lastPage || (pg == lastPage && t->box.top() > lastTop));
        // Taking the front is sound because the loop above has already found exactly one footer
        // and one heading on each page.
        const TextItem* footer = items(p, pg, QStringLiteral("Pagina %1 de 3").arg(pg + 1)).front();
        QVERIFY(t->box.bottom() <= footer->box.top());
        QVERIFY(t->box.top() > items(p, pg, QStringLiteral("Descrição")).front()->box.bottom());
        lastPage = pg;
        lastTop = t->box.top();
    }
    // 10,25 x (1 + ... + 60), summed exactly.
    QCOMPARE(count(p, 2, QStringLiteral("Tot.Geral: 18.757,50")), 1);
    // The page number is right-aligned: its width was measured with the real page count.
    const TextItem* pn = items(p, 1, QStringLiteral("Pagina 2 de 3")).front();
    QCOMPARE(pn->lines, QStringList{QStringLiteral("Pagina 2 de 3")});
    // A one-pixel image serves as the measuring device. At 96 dots an inch, 96 / 0.0254 rounds to
    // 3780 dots a metre; without a device the metrics would follow the default resolution of the
    // machine.
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(qRound(96 / 0.0254));
    at96.setDotsPerMeterY(qRound(96 / 0.0254));
    const QFontMetricsF fm(p.fonts[size_t(pn->font)], &at96);
    // If the width had been taken before the number of pages was known, the text measured would
    // have been a different one and the right edge would be off.
    QVERIFY(qAbs(pn->widths[0] - fm.horizontalAdvance(QStringLiteral("Pagina 2 de 3"))) < 0.01);
}

// A dataset without rows is no error: one page comes out, the summary prints, and its count and
// sum read 0 and 0,00 instead of blank.
void TestReportLayout::emptyData()
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds = listRows(0);
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    QCOMPARE(p.pageCount(), 1);
    QCOMPARE(count(p, 0, QStringLiteral("Tot.Itens: 0")), 1);
    QCOMPARE(count(p, 0, QStringLiteral("Tot.Geral: 0,00")), 1);
    QCOMPARE(count(p, 0, QStringLiteral("Pagina 1 de 1")), 1);
}

void TestReportLayout::keepFooterMovesTheLastRow()
{
    // 46 rows fill two pages exactly; the summary does not fit under the last one.
    for (const bool keep : {false, true}) {
        // A new report on each pass, because setKeepFooter stays on the report it was called on.
        Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
        MemoryDataset ds = listRows(46);
        r.setDataset(QStringLiteral("itens"), &ds);
        r.band(QStringLiteral("MasterData1")).setKeepFooter(keep);
        const PreparedReport p = r.prepare();
        QCOMPARE(p.pageCount(), 3);
        int rowPage = -1, sumPage = -1;
        QVERIFY(item(p, QStringLiteral("Item 46 ação"), &rowPage));
        QVERIFY(item(p, QStringLiteral("Tot.Itens: 46"), &sumPage));
        QCOMPARE(sumPage, 2);
        // With the footer kept, row 46 leaves page index 1 and joins the summary on index 2.
        // Otherwise the summary stands there without a row.
        QCOMPARE(rowPage, keep ? 2 : 1);
        QVERIFY(item(p, QStringLiteral("Item 45 ação"), &rowPage));
        // Just one row moves: row 45 stays on index 1 in both passes.
        QCOMPARE(rowPage, 1);
    }
}

void TestReportLayout::longTextGrowsItsBand()
{
    Report r = Report::fromFile(fixture(QStringLiteral("grow.json")));
    MemoryDataset ds({"Descricao"});
    const QString longText = QStringLiteral("uma descrição comprida que não cabe numa linha só e por isso ocupa várias");
    ds.addRow({QStringLiteral("curta")});
    ds.addRow({longText});
    ds.addRow({QStringLiteral("curta de novo")});
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    QCOMPARE(p.pageCount(), 1);

    const TextItem* shortRow = item(p, QStringLiteral("curta"));
    const TextItem* longRow = item(p, longText);
    const TextItem* third = item(p, QStringLiteral("curta de novo"));
    QVERIFY(shortRow && longRow && third);
    // Each row's first text sits at the top of its band, so the differences between these three
    // tops are the heights of the first two bands.
    const double top1 = shortRow->box.top(), top2 = longRow->box.top(), top3 = third->box.top();
    QVERIFY(qAbs(top2 - top1 - 60) < 0.01);           // first row kept its design height
    QVERIFY(longRow->lines.size() >= 3);
    QVERIFY(longRow->box.height() > 18);
    QVERIFY(longRow->box.height() >= longRow->lines.size() * longRow->lineHeight);
    // The frame is 18 high by design, so whatever is above that is growth. The positions below are
    // all worked out from it.
    const double grown = longRow->box.height() - 18;
    // The object below moved down by the growth; the one beside it stayed. The row below moved
    // whole, the text beside the pushed one too, though nothing grew above it, and so did what
    // lies under that.
    const TextItem* below = item(p, QStringLiteral("abaixo 2"));
    QVERIFY(qAbs(below->box.top() - (top2 + 20 + grown)) < 0.01);
    QVERIFY(qAbs(item(p, QStringLiteral("valor 2"))->box.top() - top2) < 0.01);
    QCOMPARE(item(p, QStringLiteral("ao lado 2"))->box.top(), below->box.top());
    QCOMPARE(item(p, QStringLiteral("rodape 2"))->box.top(), top2 + 40 + grown);
    QCOMPARE(item(p, QStringLiteral("ao lado 1"))->box.top(), top1 + 20);
    // The band holds everything, and the next row starts under it.
    const double bandHeight = top3 - top2;
    // The lowest object starts at 40 + growth and is 18 high, and the grown band ends right under
    // it. The 2 units spare in the design height of 60 are used up first: growth of 36 gives 94,
    // not 96.
    QVERIFY(qAbs(bandHeight - (40 + grown + 18)) < 0.01);
    // Stretched objects reach the band's bottom.
    const auto stretched = items(p, 0, QStringLiteral("x"));
    QCOMPARE(int(stretched.size()), 3);
    // Each row has one stretched text. In the row that did not grow it fills the design height, in
    // the grown row the new one.
    QVERIFY(qAbs(stretched[0]->box.height() - 60) < 0.01);
    QVERIFY(qAbs(stretched[1]->box.height() - bandHeight) < 0.01);
    int rules = 0;
    // A page's items are a variant, and get_if gives null for the other kinds. Lines that start at
    // the top of the long row are the ones measured.
    for (const auto& it : p.pages[0].items)
        if (const auto* l = std::get_if<LineItem>(&it)) {
            if (qAbs(l->line.p1().y() - top2) < 0.01) {
                ++rules;
                QVERIFY(qAbs(l->line.length() - bandHeight) < 0.01);
            }
        }
    // Without this count the check on the length would pass even if no line had been found.
    QCOMPARE(rules, 1);
    // Without growth a data text still prints whole: it grows past the lines its frame holds.
    r.text(QStringLiteral("Descricao")).setGrow(false);
    // A second prepare of the same report reads the dataset from its first row again. The first
    // result stays alive beside it, so longRow can still be compared.
    const PreparedReport whole = r.prepare();
    const TextItem* w = item(whole, longText);
    QVERIFY(w && !w->clip);
    QCOMPARE(w->box.height(), longRow->box.height());
    QCOMPARE(item(whole, QStringLiteral("curta de novo"))->box.top(), top3);
    // A fixed text without growth is clipped to its frame.
    r.text(QStringLiteral("Descricao")).setDataField(QString(), QString());
    // The field had to be unbound first, as a bound object prints its field and not the text set
    // on it. The text is now fixed, so all three rows print it.
    r.text(QStringLiteral("Descricao")).setText(longText);
    const PreparedReport clipped = r.prepare();
    const TextItem* c = item(clipped, longText);
    QVERIFY(c->clip);
    QVERIFY(qAbs(c->box.height() - 18) < 0.01);
    const auto rows = items(clipped, 0, longText);
    QCOMPARE(rows.size(), size_t(3));
    // With nothing growing, the rows are back at the design distance of 60.
    QVERIFY(qAbs(rows[2]->box.top() - rows[1]->box.top() - 60) < 0.01);
}

// The frame is drawn 30 wide and has to widen to the text's measured width plus the padding on
// both sides, keeping the text on one line.
void TestReportLayout::autoWidthFollowsText()
{
    const QByteArray json = R"({"name": "w", "bands": [{"type": "reportTitle", "name": "T", "height": 20, "objects": [
        {"type": "text", "name": "NomRep", "left": 10, "top": 0, "width": 30, "height": 18, "autoWidth": true,
         "text": "Representada de nome comprido"}]}]})";
    Report r(parseTemplate(json, QStringLiteral("w.json")));
    const PreparedReport p = r.prepare();
    const TextItem* t = item(p, QStringLiteral("Representada de nome comprido"));
    QVERIFY(t);
    QCOMPARE(t->lines.size(), 1);
    QVERIFY(qAbs(t->box.width() - (t->widths[0] + 2 * t->padX)) < 0.01);
    // Well past the 30 of the design, so the equality above cannot be met by a frame that never
    // widened.
    QVERIFY(t->box.width() > 100);
}

// Fonts and what their texts measure are kept from one report to the next. A font the
// application adds or removes changes what a family resolves to: the next report measures in
// the face the family has then.
void TestReportLayout::measuresFollowTheFontsInstalled()
{
    const QByteArray json = R"({"name": "f", "bands": [{"type": "reportTitle", "name": "T", "height": 20, "objects": [
        {"type": "text", "name": "Nome", "left": 10, "top": 0, "width": 30, "height": 18, "autoWidth": true,
         "font": {"name": "Tahoma", "size": 10}, "text": "Representada Tahoma"}]}]})";
    Report r(parseTemplate(json, QStringLiteral("f.json")));
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(qRound(96 / 0.0254));
    dev.setDotsPerMeterY(qRound(96 / 0.0254));
    // The starting values differ on purpose: if the text is missing or has wrapped, width is -1
    // and face is -2, and comparing the two fails instead of passing on empty data.
    struct Measured {
        double width = -1, lineHeight = -1;  // as prepared
        double face = -2, faceLine = -2;     // measured afresh in the font the text got
    };
    // Prepares the same report again on each call, so anything kept from the call before would
    // show up as an old width. It holds no check that could return early, which matters while the
    // fonts are unloaded.
    const auto measure = [&] {
        const PreparedReport p = r.prepare();
        const TextItem* t = item(p, QStringLiteral("Representada Tahoma"));
        Measured m;
        if (!t || t->widths.size() != 1)
            return m;
        // Measured again from the font the item ended up with, as a reference that does not depend
        // on widths kept by the report.
        const QFontMetricsF fm(p.fonts[size_t(t->font)], &dev);
        return Measured{t->widths[0], t->lineHeight, fm.horizontalAdvance(t->lines[0]), fm.lineSpacing()};
    };
    const Measured before = measure();
    QCOMPARE(before.width, before.face);
    QCOMPARE(before.lineHeight, before.faceLine);

    // Wine's Tahoma, loaded for the process by the engine, goes: the family falls back to another face.
    const QStringList wine{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"), QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
    // Checked before anything is unloaded: without the file the font could not be loaded again for
    // the tests that follow.
    QVERIFY(QFile::exists(wine[0]));
    // This drops the application fonts of the whole process, not only Tahoma.
    QVERIFY(QFontDatabase::removeAllApplicationFonts());
    const Measured without = measure();
    // The fonts come back before the fallback is checked, so a failed comparison below does not
    // leave later tests without them.
    for (const QString& f : wine)
        QVERIFY(QFontDatabase::addApplicationFont(f) >= 0);
    // The fallback face has to measure differently, otherwise the two comparisons after it would
    // also hold for widths left over from Tahoma.
    QVERIFY(without.face != before.face);
    QCOMPARE(without.width, without.face);
    QCOMPARE(without.lineHeight, without.faceLine);

    // With the font loaded again the first measures have to return, so those of the fallback may
    // not linger either.
    const Measured again = measure();
    QCOMPARE(again.width, before.width);
    QCOMPARE(again.lineHeight, before.lineHeight);
}

// Seven rows fill three columns across before going down, the reverse of the page columns tested
// next.
void TestReportLayout::threeBandColumns()
{
    Report r = Report::fromFile(fixture(QStringLiteral("columns.json")));
    MemoryDataset ds({"Produto", "QtdTotal"});
    for (int i = 1; i <= 7; ++i)
        ds.addRow({QStringLiteral("P%1").arg(i), i * 2});
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    QCOMPARE(p.pageCount(), 1);
    auto at = [&](int i) { return item(p, QStringLiteral("P%1").arg(i))->box.topLeft(); };
    const QPointF first = at(1);
    const double pitch = mm(60);
    for (int i = 1; i <= 7; ++i) {
        // Both indexes start at zero: row 5 gives rowIndex 1 and col 1, the middle of the second
        // line.
        const int rowIndex = (i - 1) / 3, col = (i - 1) % 3;
        QVERIFY2(qAbs(at(i).x() - (first.x() + col * pitch)) < 0.01, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(at(i).y() - (first.y() + rowIndex * mm(6.7))) < 0.01, qPrintable(QString::number(i)));
    }
    // Quantity 14 belongs to row 7, which starts the third line in the first column. The product
    // text sits 1.6 mm inside that column, so taking this off gives the column's edge, and the
    // quantity lies 31.9 mm from it.
    QVERIFY(qAbs(item(p, QStringLiteral("14,00"))->box.left() - (first.x() - mm(1.6) + mm(31.9))) < 0.01);
    // 2 + 4 + ... + 14
    QVERIFY(item(p, QStringLiteral("56")));
}

// Labels run down a column of 13 and then start the next one. Five columns hold 65, so 66 rows are
// the fewest that spill onto a second page.
void TestReportLayout::pageColumnsFlowDownThenAcross()
{
    Report r = Report::fromFile(fixture(QStringLiteral("labels.json")));
    MemoryDataset ds({"Produto", "Descricao", "Preco"});
    for (int i = 1; i <= 66; ++i)
        ds.addRow({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Produto %1").arg(i), 1.5 * i});
    r.setDataset(QStringLiteral("frxDBDatasetCapPed"), &ds);
    const PreparedReport p = r.prepare();
    QCOMPARE(p.pageCount(), 2);
    auto label = [&](int i, int* page) {
        // The text lies 3.1 mm across and 8.0 mm down inside its label; taking that off gives the
        // label's own corner.
        return item(p, QStringLiteral("Produto %1").arg(i), page)->box.topLeft() - QPointF(mm(3.1), mm(8.0));
    };
    int pg = -1;
    const QPointF l1 = label(1, &pg);
    QCOMPARE(pg, 0);
    QVERIFY(qAbs(l1.x() - mm(5)) < 0.01);
    QVERIFY(qAbs(l1.y() - mm(12)) < 0.01);
    // Label 13 ends the first column, twelve steps of 21.5 mm below label 1.
    QVERIFY(qAbs(label(13, &pg).y() - (mm(12) + 12 * mm(21.5))) < 0.01);
    const QPointF l14 = label(14, &pg);
    QVERIFY(qAbs(l14.x() - mm(5 + 40)) < 0.01);
    QVERIFY(qAbs(l14.y() - mm(12)) < 0.01);
    const QPointF l65 = label(65, &pg);
    QCOMPARE(pg, 0);
    // The fifth column stands at 162.5 mm and not at four times 40, so column positions cannot be
    // worked out from a single pitch.
    QVERIFY(qAbs(l65.x() - mm(5 + 162.5)) < 0.01);
    const QPointF l66 = label(66, &pg);
    QCOMPARE(pg, 1);
    // The second page starts again at the corner where label 1 stood.
    QVERIFY(qAbs(l66.x() - mm(5)) < 0.01 && qAbs(l66.y() - mm(12)) < 0.01);
    // One barcode for each label on the full page, and each with modules to draw.
    int bars = 0;
    for (const auto& it : p.pages[0].items)
        if (const auto* b = std::get_if<BarcodeItem>(&it)) {
            ++bars;
            QVERIFY(b->modules > 0);
        }
    QCOMPARE(bars, 65);
}

// Footers print the sums of quantity and of quantity times price. The first group gives 2 + 3 = 5
// and 2 x 10,10 + 3 x 0,30 = 21,10, and the sums start from zero again in the next group, while
// the report total keeps running to 22 and 63,63.
void TestReportLayout::groupsSumAndReset()
{
    Report r = Report::fromFile(fixture(QStringLiteral("groups.json")));
    MemoryDataset ds({"Classe", "Produto", "Qtd", "Preco"});
    ds.addRow({1, QStringLiteral("A1"), 2, 10.10});
    ds.addRow({1, QStringLiteral("A2"), 3, 0.30});
    ds.addRow({2, QStringLiteral("B1"), 1, 19.99});
    ds.addRow({2, QStringLiteral("B2"), 4, 0.01});
    ds.addRow({2, QStringLiteral("B3"), 5, 1.00});
    // Class 0 comes last and has no entry in the table of names below. The classes stand as 1, 2,
    // 0: a group ends where the value changes, and the rows are not sorted.
    ds.addRow({0, QStringLiteral("Z1"), 7, 2.50});
    r.setDataset(QStringLiteral("itens"), &ds);
    // The header names the class of the first row of its group.
    const QHash<int, QString> names{{1, QStringLiteral("CALÇADOS")}, {2, QStringLiteral("BOLSAS")}};
    r.setBeforePrint(QStringLiteral("GroupHeader1"), [&](PrintEvent& e) {
        // When the header's hook runs, the dataset already stands on the first row of the new
        // group, so the class can be read from it directly.
        const int cls = ds.value(QStringLiteral("Classe")).toInt();
        e.report.text(QStringLiteral("NomCla")).setText(names.value(cls, QStringLiteral("CLASSE NÃO ECONTRADA")));
    });
    const PreparedReport p = r.prepare();
    const QStringList t = texts(p, 0);
    // The whole page in printing order. A sum that was not reset, a footer under the wrong group
    // or a missing header would each change this list.
    const QStringList expected = {
        QStringLiteral("CALÇADOS"), QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10,10"),
        QStringLiteral("A2"), QStringLiteral("3"), QStringLiteral("0,30"), QStringLiteral("5"), QStringLiteral("21,10"),
        QStringLiteral("BOLSAS"), QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("19,99"),
        QStringLiteral("B2"), QStringLiteral("4"), QStringLiteral("0,01"), QStringLiteral("B3"), QStringLiteral("5"),
        QStringLiteral("1,00"), QStringLiteral("10"), QStringLiteral("25,03"),
        QStringLiteral("CLASSE NÃO ECONTRADA"), QStringLiteral("Z1"), QStringLiteral("7"), QStringLiteral("2,50"),
        QStringLiteral("7"), QStringLiteral("17,50"),
        QStringLiteral("22"), QStringLiteral("63,63")};
    QCOMPARE(t, expected);
    // Group footers print in their colour, under their group.
    const TextItem* footer = items(p, 0, QStringLiteral("21,10")).front();
    QCOMPARE(footer->color, QColor(Qt::blue));
    QVERIFY(footer->box.top() > item(p, QStringLiteral("A2"))->box.top());
}

// One hook without a band name is called for the bands as they come, and a second one is set for
// the title band alone. The title gets both: it appears in the list of calls and also prints the
// text of its own hook.
void TestReportLayout::hooksPerBandAndRow()
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds({"Codigo", "Descricao", "Valor"});
    ds.addRow({1, QStringLiteral("um"), 5.0});
    ds.addRow({2, QStringLiteral("dois"), 0.0});
    ds.addRow({3, QStringLiteral("oculto"), 100.0});
    ds.addRow({4, QStringLiteral("quatro"), 7.0});
    r.setDataset(QStringLiteral("itens"), &ds);
    QStringList seen;
    r.setBeforePrint([&](PrintEvent& e) {
        // The line counts the rows from 1 and is 0 for bands that are not data. The row that gets
        // hidden is noted as well, since its hook has to run before it can be hidden.
        seen << QStringLiteral("%1:%2").arg(e.band.name()).arg(e.line);
        if (e.band.type() != BandType::MasterData)
            return;
        // A zero value prints red, every other black: nothing carries over from the row before.
        TextObject& v = e.report.text(QStringLiteral("Valor"));
        // Set for each row before the test for zero, because a colour set on the object stays
        // there. Without this line row 4 would print in the red of row 2.
        v.setFontColor(Qt::black);
        if (ds.value(QStringLiteral("Valor")).toDouble() == 0)
            v.setFontColor(QColor(255, 0, 0));
        // Called with true as well as false for the same reason: had it only hidden row 3, row 4
        // would stay hidden too.
        e.band.setVisible(ds.value(QStringLiteral("Descricao")).toString() != QLatin1String("oculto"));
        // The headings are already on the page when the first data row arrives, so the move has no
        // effect on this preparation.
        e.report.find(QStringLiteral("TitVal"))->setLeft(500);
        // Inside the hook, currentText already speaks for the row about to print. A failing
        // comparison here returns from the hook alone, and the preparation goes on.
        QCOMPARE(e.report.currentText(*e.report.findText(QStringLiteral("Descricao"))),
                 ds.value(QStringLiteral("Descricao")).toString());
    });
    r.setBeforePrint(QStringLiteral("ReportTitle1"), [](PrintEvent& e) {
        e.report.text(QStringLiteral("Titulo")).setText(QStringLiteral("Título do gancho"));
    });
    const PreparedReport p = r.prepare();
    // The summary comes before the page footer, and the order of the calls is that of printing.
    QCOMPARE(seen, (QStringList{"ReportTitle1:0", "PageHeader1:0", "MasterData1:1", "MasterData1:2", "MasterData1:3",
                                "MasterData1:4", "ReportSummary1:0", "PageFooter1:0"}));
    QVERIFY(item(p, QStringLiteral("Título do gancho")));
    QCOMPARE(item(p, QStringLiteral("5,00"))->color, QColor(Qt::black));
    // Row 2 is the one with the value zero; the rows before and after it stay black.
    QCOMPARE(item(p, QStringLiteral("0,00"))->color, QColor(255, 0, 0));
    QCOMPARE(item(p, QStringLiteral("7,00"))->color, QColor(Qt::black));
    QVERIFY(!item(p, QStringLiteral("oculto")));
    // A hidden row is neither printed nor summed.
    QVERIFY(item(p, QStringLiteral("Tot.Geral: 12,00")));
    QVERIFY(item(p, QStringLiteral("Tot.Itens: 3")));
    // The page header was printed before the hook moved its title.
    QVERIFY(qAbs(item(p, QStringLiteral("Valor"))->box.left() - (mm(10) + 600)) < 0.01);
    // Changes stay on the report: the next preparation starts from them.
    QVERIFY(qAbs(r.find(QStringLiteral("TitVal"))->left() - 500) < 0.01);
}

// Both objects are given a text. Codigo goes on printing its field, 1 and 2, while Descricao takes
// the new text and prints it once for each of the two rows.
void TestReportLayout::boundFieldIgnoresSetText()
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds = listRows(2);
    r.setDataset(QStringLiteral("itens"), &ds);
    r.text(QStringLiteral("Codigo")).setText(QStringLiteral("não imprime"));
    r.text(QStringLiteral("Descricao")).setText(QStringLiteral("imprime"));
    const PreparedReport p = r.prepare();
    QVERIFY(!item(p, QStringLiteral("não imprime")));
    QVERIFY(item(p, QStringLiteral("1")) && item(p, QStringLiteral("2")));
    QCOMPARE(int(items(p, 0, QStringLiteral("imprime")).size()), 2);
}

void TestReportLayout::figuresStayOnOneLine_data()
{
    QTest::addColumn<QString>("object");  // the text object's keys after its geometry
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("oneLine");
    // The names go in as they are, while objects and printed texts are read as UTF-8 because some
    // of them hold accents.
    const auto row = [](const char* name, const char* object, const char* printed, bool oneLine) {
        QTest::newRow(name) << QString::fromUtf8(object) << QString::fromUtf8(printed) << oneLine;
    };
    row("bound number, formatted", R"("dataset": "itens", "field": "Qtd", "format": "##,##0.0000")", "1,7738", true);
    row("bound number", R"("dataset": "itens", "field": "Qtd")", "1,7738", true);
    row("bound date", R"("dataset": "itens", "field": "Dia")", "05/03/2024", true);
    row("bound date, formatted", R"("dataset": "itens", "field": "Dia", "format": {"date": "dd/mm/yyyy"})", "05/03/2024", true);
    // Spaces around a lone bracket do not turn it into words, and without a format the number
    // prints without points between thousands.
    row("bracket alone", R"("text": " [itens.\"Total\"] ")", " 21191,7739 ", true);
    row("bracket under a number format", R"("text": "Tot.: [itens.\"Total\"]", "format": "##,###,##0.0000")",
        "Tot.: 21.191,7739", true);
    // Here text counts as a figure: it reads as a number and the object has a number format. Plain
    // text from a field, as in the next row, wraps.
    row("numeric text under a number format", R"("dataset": "itens", "field": "Texto", "format": "#,##0.00")", "1.234,50", true);
    // words still wrap
    row("bound text", R"("dataset": "itens", "field": "Nome")", "uma descrição comprida", false);
    // Words on both sides and no number format make this ordinary text, unlike the Tot.: row
    // above, which stays whole.
    row("bracket beside words", R"("text": "Qtd [itens.\"Qtd\"] peças")", "Qtd 1,7738 peças", false);
}

// A number or a date is drawn whole on one line whatever its cell: a cell too narrow for it
// (where a template test finds it) draws it in a smaller size of its font, never under 5 pt,
// never breaks it over lines, grows for it or cuts it.
void TestReportLayout::figuresStayOnOneLine()
{
    QFETCH(QString, object);
    QFETCH(QString, printed);
    QFETCH(bool, oneLine);
    // The cell is 24 wide, too narrow for any of the printed texts, and has grow set: a figure
    // broken over lines would show as a box higher than 18.
    const QString json = QStringLiteral(R"({"name": "f", "bands": [{"type": "masterData", "name": "M", "dataset": "itens",
        "height": 20, "objects": [{"type": "text", "name": "Cell", "left": 0, "top": 0, "width": 24, "height": 18,
        "grow": true, %1}]}]})").arg(object);
    Report r(parseTemplate(json.toUtf8(), QStringLiteral("f.json")));
    MemoryDataset ds({"Qtd", "Dia", "Total", "Texto", "Nome"});
    ds.addRow({1.7738, QDate(2024, 3, 5), 21191.7739, QStringLiteral("1234,5"), QStringLiteral("uma descrição comprida")});
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    const TextItem* t = item(p, printed);
    // On failure the message lists the texts that did print, so a wrong format can be told from a
    // missing item.
    QVERIFY2(t, qPrintable(texts(p, 0).join(u'|')));
    if (oneLine) {
        QCOMPARE(t->lines, QStringList{printed});
        QCOMPARE(t->box.height(), 18.0);
        QVERIFY(!t->clip);
        const double size = p.fonts.at(size_t(t->font)).pointSizeF();
        // Below 10 pt shows that the narrow cell really made the figure smaller, and the next
        // check holds the lower limit with a hundredth of tolerance.
        QVERIFY(size < 10);
        QVERIFY2(size >= 5 - 0.01, qPrintable(QString::number(size)));
        // inside its padding, or at the smallest size and wider still
        QVERIFY(t->widths.value(0) > 0);
        // Either the figure fits between the paddings, or it has reached 5 pt and may run past
        // them. Reading through value(0) gives 0 for an empty list instead of going out of range.
        QVERIFY(t->widths.value(0) <= t->box.width() - 2 * t->padX + 0.01 || size <= 5 + 0.01);
    } else {
        QVERIFY(t->lines.size() > 1);
        QVERIFY(t->box.height() > 18);
    }
}

void TestReportLayout::dataTextPrintsWhole_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("whole"); // grown to hold every line, or kept in its frame, clipped
    const QString words = QStringLiteral("uma descrição comprida que não cabe na linha");
    // There is no space to break at, so this one can only be wrapped between characters.
    const QString mail = QStringLiteral("atendimento.comercial@representacoes-exemplo.com.br");
    QTest::newRow("words of a field, no growth asked") << "masterData" << R"("dataset": "itens", "field": "Nome")" << words << true;
    QTest::newRow("words of a field, no word wrap asked")
        << "masterData" << R"("dataset": "itens", "field": "Nome", "wordWrap": false)" << words << true;
    QTest::newRow("one word longer than its cell") << "masterData" << R"("dataset": "itens", "field": "Mail")" << mail << true;
    QTest::newRow("an expression's words") << "masterData" << R"("text": "[itens.\"Nome\"]")" << words << true;
    QTest::newRow("in the page header") << "pageHeader" << R"("dataset": "itens", "field": "Nome")" << words << true;
    // The words are the same as in the field rows, so the different outcome comes from the text
    // being fixed in the template and not read from data.
    QTest::newRow("a caption keeps its frame") << "masterData" << QStringLiteral(R"("text": "%1")").arg(words) << words << false;
    QTest::newRow("the page footer keeps its height") << "pageFooter" << R"("dataset": "itens", "field": "Nome")" << words << false;
    // The labels key is not meant for the text object. It marks the row, and the test takes it out
    // and builds a page in columns instead.
    QTest::newRow("a label of a sheet keeps its size")
        << "masterData" << R"("dataset": "itens", "field": "Nome", "labels": true)" << words << false;
}

// A text printing data that does not fit its cell wraps and grows its band, a word too long for
// a line broken between characters, every character printed; a caption and a page footer's text
// keep their frame.
void TestReportLayout::dataTextPrintsWhole()
{
    QFETCH(QString, band);
    QFETCH(QString, object);
    QFETCH(QString, printed);
    QFETCH(bool, whole);
    // a sheet of labels: a page in columns
    const bool labels = object.endsWith(QLatin1String(R"(, "labels": true)"));
    // Removes the marker before the object goes into the template, where it would not belong.
    if (labels)
        object.chop(int(QLatin1String(R"(, "labels": true)").size()));
    // Two columns of 70 at 0 and 80 make the page a sheet of labels, where a band that grew would
    // push the labels below it out of place.
    const QString page = labels ? QStringLiteral(R"("page": {"columns": {"count": 2, "width": 70, "positions": [0, 80]}},)") : QString();
    // Band, object and page go in with one arg call, which fills the three placeholders in a
    // single pass and does not search the inserted texts for more of them.
    const QString json = QStringLiteral(R"({"name": "f", %3 "bands": [{"type": "%1", "name": "B", "dataset": "itens",
        "height": 20, "objects": [{"type": "text", "name": "Cell", "left": 0, "top": 0, "width": 60, "height": 18, %2},
        {"type": "text", "name": "Below", "left": 0, "top": 20, "width": 60, "height": 18, "text": "abaixo"}]}]})")
                             .arg(band, object, page);
    Report r(parseTemplate(json.toUtf8(), QStringLiteral("f.json")));
    MemoryDataset ds({"Nome", "Mail"});
    // Both fields hold the expected text, so a single row serves whichever field the object names.
    ds.addRow({printed, printed});
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    const TextItem* t = item(p, printed);
    QVERIFY2(t, qPrintable(texts(p, 0).join(u'|')));
    const TextItem* below = item(p, QStringLiteral("abaixo"));
    QVERIFY(below);
    // The text keeps its frame of 18 and is clipped, and the object under it stays 20 below its
    // top as designed.
    if (!whole) {
        QVERIFY(t->clip);
        QCOMPARE(t->box.height(), 18.0);
        QCOMPARE(below->box.top() - t->box.top(), 20.0);
        return;
    }
    QVERIFY(t->lines.size() > 1);
    // Wrapping may drop the space at a line's end, so spaces are left out on both sides. Any other
    // character lost or printed twice shows up here.
    QCOMPARE(t->lines.join(QString()).remove(u' '), QString(printed).remove(u' '));
    QVERIFY(!t->clip);
    QVERIFY(t->box.height() >= t->lines.size() * t->lineHeight + 2 * t->padY - 0.01);
    // The object below moves by exactly the growth: a box 48 high has grown by 30 and puts it 50
    // under the top instead of 20.
    QCOMPARE(below->box.top() - t->box.top(), 20 + t->box.height() - 18);
}

// The shares run from just too narrow to two thirds, and all of them leave the figure above 5 pt,
// so the floor plays no part here.
void TestReportLayout::fittedFigureKeepsItsPadding_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("share"); // of the room the figure needs at its own size
    QTest::addColumn<double>("padding");
    QTest::newRow("7 pt, a hair short") << 7.0 << 0.99 << 2.0;
    QTest::newRow("7 pt, a tenth short") << 7.0 << 0.9 << 2.0;
    QTest::newRow("8 pt, two thirds") << 8.0 << 0.66 << 2.0;
    QTest::newRow("10 pt, two thirds, wide padding") << 10.0 << 0.66 << 4.0;
}

// A figure drawn smaller for its cell ends inside the cell's padding on both sides (drawn over
// it, two figures of a row read as one) and stands on its row's baseline.
void TestReportLayout::fittedFigureKeepsItsPadding()
{
    QFETCH(double, size);
    QFETCH(double, share);
    QFETCH(double, padding);
    const PreparedReport wide = figureInCell(400, size, padding);
    const TextItem* natural = item(wide, QStringLiteral("8.888.888,89"));
    QVERIFY(natural);
    // The share applies to the room for the figure, and the padding is added outside it. A need of
    // 60 at a share of 0.9 with padding 2 gives a cell of 58, with 54 left for the text.
    const double width = figureNeed(size) * share + 2 * padding;
    const PreparedReport p = figureInCell(width, size, padding);
    const TextItem* t = item(p, QStringLiteral("8.888.888,89"));
    QVERIFY(t);
    // The figure must really have been reduced, or the checks on its padding would say nothing
    // about fitting.
    QVERIFY(p.fonts.at(size_t(t->font)).pointSizeF() < size);
    // Narrowing the padding would be another way to make room, and it is not allowed.
    QCOMPARE(t->padX, padding);
    QVERIFY2(t->widths.value(0) <= width - 2 * padding + 0.01,
             qPrintable(QStringLiteral("%1 em %2").arg(t->widths.value(0)).arg(width - 2 * padding)));
    QVERIFY(!t->clip);
    // on the row's baseline, where the figure at its own size stands
    QCOMPARE(t->padY, natural->padY);
    // A smaller font has a smaller ascent of its own. Keeping that of the full size puts the
    // figure on the same baseline as its neighbours in the row.
    QCOMPARE(t->ascent, natural->ascent);
}

void TestReportLayout::fittedFigureStopsAtFivePoints_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("share"); // of the room the figure needs at its own size
    QTest::addColumn<QString>("align");
    QTest::addColumn<double>("drawn"); // the size it is drawn at
    // A quarter of 8 pt would be 2 pt, so the floor takes over and the figure is wider than its
    // room.
    QTest::newRow("8 pt, a quarter, right") << 8.0 << 0.25 << "right" << 5.0;
    QTest::newRow("10 pt, a third, left") << 10.0 << 0.33 << "left" << 5.0;
    QTest::newRow("8 pt, a tenth, centred") << 8.0 << 0.1 << "center" << 5.0;
    // a cell set smaller than the floor keeps its own size
    QTest::newRow("4 pt, half") << 4.0 << 0.5 << "right" << 4.0;
}

// A figure that would need less than 5 pt to fit its cell is drawn at 5 pt, whole and not cut:
// past its cell on the side away from its aligned edge, which stays where the cell puts it.
void TestReportLayout::fittedFigureStopsAtFivePoints()
{
    QFETCH(double, size);
    QFETCH(double, share);
    QFETCH(QString, align);
    QFETCH(double, drawn);
    const double padding = 2;
    // Measured with the same alignment as the cell under test, though at full size in a wide one.
    const double width = figureNeed(size, align) * share + 2 * padding;
    const PreparedReport p = figureInCell(width, size, padding, align);
    const TextItem* t = item(p, QStringLiteral("8.888.888,89"));
    QVERIFY(t);
    QCOMPARE(t->lines, QStringList{QStringLiteral("8.888.888,89")});
    QCOMPARE(p.fonts.at(size_t(t->font)).pointSizeF(), drawn);
    // The figure has to exceed its room; if it fitted, this row would not be testing the floor.
    QVERIFY(t->widths.value(0) > width - 2 * padding);
    QVERIFY(!t->clip);
    QVERIFY2(std::abs(t->box.width() - width) < 0.5, qPrintable(QString::number(t->box.width()))); // the cell not grown
    // read back from the page: every character drawn, the aligned edge inside the padding
    constexpr double scale = 4; // pixels a report unit
    // At 384 dots an inch, four pixels make one report unit, so the positions read below are good
    // to a quarter of a unit.
    const QImage page = p.toImage(0, 96 * scale);
    // The limits start reversed. If no dark pixel is found they stay so, and the check after the
    // loop fails.
    int inkLeft = page.width(), inkRight = -1;
    // Searches the full width of the page, not only the cell, since the figure is expected to run
    // out of it. From top to bottom it keeps to the cell's own box.
    for (int x = 0; x < page.width(); ++x)
        for (int y = int(t->box.top() * scale); y < int(t->box.bottom() * scale); ++y)
            if (qGray(page.pixel(x, y)) < 200) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    QVERIFY(inkRight > inkLeft);
    // Both end pixels count, hence the 1: ink from pixel 40 to 239 is 200 pixels, or 50 units.
    const double ink = (inkRight - inkLeft + 1) / scale;
    // The measured width includes the blank at the sides of the characters, so the ink may be a
    // little narrower. A figure cut at its cell would fall well below nine tenths.
    QVERIFY2(ink >= t->widths.value(0) * 0.9, qPrintable(QStringLiteral("tinta de %1, figura de %2").arg(ink).arg(t->widths.value(0))));
    // Half a unit is allowed for the soft edges of the drawing. A centred figure has no aligned
    // edge, so its ink width is all that is checked.
    if (align == u"right")
        QVERIFY(inkRight / scale <= t->box.right() - padding + 0.5);
    else if (align == u"left")
        QVERIFY(inkLeft / scale >= t->box.left() + padding - 0.5);
}

// Only [Page] can be evaluated and becomes 1. An unknown name, a field of an unknown dataset and a
// bracket that never closes print as they were written, and none of them stops the report.
void TestReportLayout::dataTextWithBracketsPrintsAsItStands()
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds = listRows(1);
    r.setDataset(QStringLiteral("itens"), &ds);
    r.text(QStringLiteral("Titulo")).setText(QStringLiteral("ACME [SP] [Page] [nada.\"x\"] [1 +"));
    const PreparedReport p = r.prepare();
    QVERIFY(item(p, QStringLiteral("ACME [SP] 1 [nada.\"x\"] [1 +")));
    // Off, brackets print literally.
    r.text(QStringLiteral("Titulo")).setExpressionsEnabled(false);
    r.text(QStringLiteral("Titulo")).setText(QStringLiteral("[Page]"));
    // The prepared report is a temporary that lasts until this statement ends, so the item may be
    // tested here but its pointer not kept.
    QVERIFY(item(r.prepare(), QStringLiteral("[Page]")));
}

// Unlike the stray brackets of a text, a band or bound object whose data is missing stops the
// preparation with a ReportError.
void TestReportLayout::unknownDatasetOrFieldIsReported()
{
    {
        Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
        try {
            r.prepare();
            QFAIL("prepared without its dataset");
        } catch (const ReportError& e) {
            // The message has to name both the dataset and the template, so that the user can tell
            // which report lacks what.
            QVERIFY2(e.message().contains(QStringLiteral("\"itens\" não foi informado")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("list.json")));
        }
    }
    {
        Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
        // The dataset is attached this time, but it lacks the Descricao column that the template
        // prints.
        MemoryDataset ds({"Codigo", "Valor"});
        ds.addRow({1, 2.0});
        r.setDataset(QStringLiteral("itens"), &ds);
        try {
            r.prepare();
            QFAIL("prepared with a missing field");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("\"Descricao\"")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("Descricao")));
        }
    }
}

void TestReportLayout::pictures()
{
    const QByteArray json = R"({"name": "p", "bands": [
        {"type": "reportTitle", "name": "T", "height": 120, "objects": [
          {"type": "picture", "name": "Blob", "left": 0, "top": 0, "width": 100, "height": 100,
           "dataset": "usu", "field": "Figura"},
          {"type": "picture", "name": "Arquivo", "left": 200, "top": 0, "width": 100, "height": 100, "frame": "all",
           "file": "nao_existe.jpg"},
          {"type": "picture", "name": "Esticada", "left": 400, "top": 0, "width": 100, "height": 100, "fit": "stretch"}
        ]}]})";
    // The third argument gives the source directory along with the template, which names one of
    // its pictures by a bare file name.
    Report r(parseTemplate(json, QStringLiteral("p.json"), kqtest::sourceDir()));
    // Twice as wide as high, so that in a square frame a fitted picture and a stretched one come
    // out differently.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    wide.save(&buf, "PNG");
    MemoryDataset usu({"Figura"});
    usu.addRow({png});
    r.setDataset(QStringLiteral("usu"), &usu);
    // This picture has neither field nor file in the template; its image is set from code.
    r.picture(QStringLiteral("Esticada")).setImage(wide);
    // A file that cannot be read leaves the picture as it was.
    QVERIFY(!r.picture(QStringLiteral("Esticada")).loadFile(QStringLiteral("/nao/existe.jpg")));
    QVERIFY(!r.picture(QStringLiteral("Esticada")).image().isNull());

    PreparedReport p = r.prepare();
    // These pointers lead into the pages of p and are good only until p is given a new result.
    std::vector<const ImageItem*> imgs;
    for (const auto& it : p.pages[0].items)
        if (const auto* im = std::get_if<ImageItem>(&it))
            imgs.push_back(im);
    QCOMPARE(int(imgs.size()), 3);
    const double x0 = mm(10), y0 = mm(10);
    // Fitted and centred.
    QVERIFY(!imgs[0]->image.isNull());
    // 200 x 100 fitted into 100 x 100 becomes 100 x 50. The 50 units left over are shared above
    // and below, which puts the top 25 down.
    QVERIFY(qAbs(imgs[0]->target.width() - 100) < 0.01 && qAbs(imgs[0]->target.height() - 50) < 0.01);
    QVERIFY(qAbs(imgs[0]->target.top() - (y0 + 25)) < 0.01 && qAbs(imgs[0]->target.left() - x0) < 0.01);
    // Missing: an empty frame.
    QVERIFY(imgs[1]->image.isNull());
    QCOMPARE(imgs[1]->frame.sides, int(Frame::All));
    QVERIFY(qAbs(imgs[1]->box.left() - (x0 + 200)) < 0.01);
    // Stretched, the same image fills the full height of 100 and gives up its proportions.
    QVERIFY(qAbs(imgs[2]->target.height() - 100) < 0.01);
    // A blob that is no picture prints an empty frame too.
    usu.clear();
    usu.addRow({QByteArray("não é imagem")});
    // Replaces the pages that imgs points into, so the items are looked up afresh below.
    p = r.prepare();
    // The picture fed by the dataset is told from the other two by its position at the left
    // margin.
    for (const auto& it : p.pages[0].items)
        if (const auto* im = std::get_if<ImageItem>(&it); im && im->box.left() < x0 + 1)
            QVERIFY(im->image.isNull());
    // Drawing the page has to cope with frames that hold no image.
    QVERIFY(!p.toImage(0).isNull());
}

void TestReportLayout::sqlQueryAndModelFeedBands()
{
    // The connection has a name of its own and so leaves the default connection of the process
    // alone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("report_layout"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        // The block ends the lives of the queries and models before the connection is removed,
        // which Qt requires: a connection must not have queries open on it when it goes.
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table ITENS (CODIGO integer, DESCRICAO varchar(40), VALOR double precision)")));
        QVERIFY(q.prepare(QStringLiteral("insert into ITENS (CODIGO, DESCRICAO, VALOR) values (:c, :d, :v)")));
        for (int i = 1; i <= 5; ++i) {
            q.bindValue(QStringLiteral(":c"), i);
            q.bindValue(QStringLiteral(":d"), QStringLiteral("sql %1").arg(i));
            // The values 0,1 to 0,5 cannot be held exactly as doubles, yet the total has to print
            // as 1,50.
            q.bindValue(QStringLiteral(":v"), 0.1 * i);
            QVERIFY(q.exec());
        }
        QSqlQuery sel(db);
        QVERIFY(sel.exec(QStringLiteral("select * from ITENS order by CODIGO")));
        SqlQueryDataset qds(sel);
        Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
        r.setDataset(QStringLiteral("itens"), &qds);
        const PreparedReport p = r.prepare();
        for (int i = 1; i <= 5; ++i)
            QVERIFY(item(p, QStringLiteral("sql %1").arg(i)));
        QVERIFY(item(p, QStringLiteral("Tot.Geral: 1,50")));
        // The query is left on its last row.
        QVERIFY(sel.isValid());
        // The dataset moves the caller's own query and does not rewind it, so after the report it
        // stands on row 5.
        QCOMPARE(sel.value(0).toInt(), 5);

        QSqlQueryModel model;
        model.setQuery(QStringLiteral("select * from ITENS where CODIGO > 2 order by CODIGO desc"), db);
        SqlModelDataset mds(model);
        // The same report takes another source under the same name, and the new dataset replaces
        // the query's.
        r.setDataset(QStringLiteral("itens"), &mds);
        const PreparedReport pm = r.prepare();
        QVERIFY(!item(pm, QStringLiteral("sql 2")));
        // The model sorts downwards, so 5 stands above 3: the band keeps the order of its source.
        QVERIFY(item(pm, QStringLiteral("sql 5"))->box.top() < item(pm, QStringLiteral("sql 3"))->box.top());
        QVERIFY(item(pm, QStringLiteral("Tot.Itens: 3")));

        // A model hands its rows out in batches; the band reads them all.
        QSqlQueryModel many;
        // 300 rows are more than QSqlQueryModel fetches at once from SQLite, so a band trusting
        // the first row count would stop early.
        many.setQuery(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 300) "
                                     "select x as CODIGO, 'linha ' || x as DESCRICAO, 0.01 as VALOR from n"), db);
        SqlModelDataset manyRows(many);
        r.setDataset(QStringLiteral("itens"), &manyRows);
        const PreparedReport pmany = r.prepare();
        QVERIFY(item(pmany, QStringLiteral("linha 300")));
        QVERIFY(item(pmany, QStringLiteral("Tot.Itens: 300")));
        // 300 times 0,01 is 3,00, which a missing batch would lower.
        QVERIFY(item(pmany, QStringLiteral("Tot.Geral: 3,00")));

        // Groups look one row ahead and back on the query itself.
        QSqlQuery grouped(db);
        // Integer division makes the classes: codes 1 and 2 give 0, codes 3 to 5 give 1.
        QVERIFY(grouped.exec(QStringLiteral("select CODIGO / 3 as CLASSE, DESCRICAO as PRODUTO, CODIGO as QTD, VALOR as PRECO "
                                            "from ITENS order by CODIGO")));
        SqlQueryDataset gds(grouped);
        Report g = Report::fromFile(fixture(QStringLiteral("groups.json")));
        g.setDataset(QStringLiteral("itens"), &gds);
        // Classes 0 (1, 2), 1 (3, 4, 5): sums 3 and 12 of the quantities.
        const QStringList t = texts(g.prepare(), 0);
        // No hook is set on this report, so the headers print the text of the template, once for
        // each group.
        QCOMPARE(t.count(QStringLiteral("CLASSE")), 2);
        // The first 3 on the page has to be the sum of the first group, 1 + 2, standing after its
        // last row and before the row whose own quantity is 3.
        QVERIFY(t.indexOf(QStringLiteral("3")) > t.indexOf(QStringLiteral("sql 2")));
        QVERIFY(t.indexOf(QStringLiteral("3")) < t.indexOf(QStringLiteral("sql 3")));
        // The last group's sums come first, 12 and 0,90 + 1,60 + 2,50 = 5,00, then the totals of
        // the report, 15 and 5,50.
        QCOMPARE(t.mid(t.size() - 4), (QStringList{QStringLiteral("12"), QStringLiteral("5,00"), QStringLiteral("15"),
                                                  QStringLiteral("5,50")}));
    }
    db.close();
    // Lets go of the last handle on the connection; removeDatabase warns that it is still in use
    // if one remains.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("report_layout"));
}

KQ_REGISTER_TEST(TestReportLayout, "test_report_layout");
#include "test_report_layout.moc"
