// The recipe table against the entry's dispatch, the templates it names, the PDFs of every
// layout and address variant from one seeded order, and the line-item page no layout selects.
#include "layout_fixture.h"
#include "print_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "printing/fill_steps.h"
#include "printing/imported_invoice_print.h"
#include "printing/print_request.h"
#include "registries/option_string.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "ui/message_recorder.h"

#include <QImage>
#include <optional>
#include <QTemporaryDir>
#include <QtTest>

using printtest::positionOrder;
using printtest::printOrder;
using printtest::seedOrder;

// Prints a small seeded order through the order recipes and judges the result from outside, by the
// text, fonts, page size and pixels that the pdf tools read back. The first two tests stay with
// data: which recipe a layout and address variant lead to, and whether its template holds the
// objects its steps name. The printing tests then seed a database, adjust columns with SQL, run a
// print and compare, with a MessageRecorder standing by for what the program would have told the
// user. Two tests add a document kind of their own to the shared recipe table and take their
// recipes out again, since that table outlives a test. The two tests over the whole range of
// layouts share rows_, while the others build a TestDb each.
class TestOrderLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    // Qt Test calls this by name once, after the last test function. The reset belongs here and
    // not in a test, because rows_ is handed from one data row to the next.
    void cleanupTestCase() { rows_.reset(); }
    void dispatchTable_data();
    void dispatchTable();
    void templatesHoldWhatTheStepsName();
    void syntheticKindAndOverlayAsData();
    void lineItemLayoutsToPdf_data();
    void lineItemLayoutsToPdf();
    void longNoteRunsOverPages();
    void sizeGridLayout_data();
    void sizeGridLayout();
    void longOrderOnLayout0();
    void landscapeSizeGrid();
    void firstPageImage_data();
    void firstPageImage();
    void threeColumnLayout_data();
    void threeColumnLayout();
    void footwearGrid();
    void narrowSizeGrid_data();
    void narrowSizeGrid();
    void everyLayoutToPdf_data();
    void everyLayoutToPdf();
    void everyAddressVariant_data();
    void everyAddressVariant();
    void lineItemPageWithBothAddresses();
    void sizeGridPageReadsClean_data();
    void sizeGridPageReadsClean();
};

namespace {

// Grids 1 (twelve sizes, "." in the ninth) and 3 of company 7, item 1 in sizes 1, 11 and 12.
void seedLandscapeGrids(TestDb& db)
{
    // T16 is filled although T13 to T15 are not given: landscapeSizeGrid looks for S16 to prove
    // that a title beyond the twelfth column stays off the page.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T16) "
                                        "values (7, 1, 'S1', 'S2', 'S3', 'S4', 'S5', 'S6', 'S7', 'S8', '.', 'S10', 'S11', 'S12', 'S16')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 3, 'U', 'XG')"));
    // Must run after seedOrder, as an update without item rows changes nothing. The three sizes
    // add up to 18, but QTDTOTAL is left alone, so a test that checks a particular total sets it
    // afterwards: footwearGrid 12, narrowSizeGrid 21.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'A', T1 = 4, T11 = 6, T12 = 8 where ITEM = 1"));
}

// The first page's size in millimetres, as pdfinfo reads it.
QSizeF pdfPageMm(const QString& pdf)
{
    // pdfinfo gives the size in points, 72 to the inch, so 595.28 x 841.89 becomes 210.0 x 297.0
    // mm. Without a match the result is an invalid size of -1 x -1, which fails the callers'
    // comparisons instead of passing for a page.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                          .match(printtest::toolOutput(QStringLiteral("pdfinfo"), {pdf}));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

// The PDF's own claim to PDF/A: part and conformance from its XMP metadata.
QString pdfaClaim(const QString& pdf)
{
    const QString meta = printtest::toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    // The \W* skips whatever punctuation stands between name and value, so the attribute form
    // part="1" and the element form part>1 both match.
    const QRegularExpression part(QStringLiteral("pdfaid:part\\W*(\\d)"));
    const QRegularExpression conformance(QStringLiteral("pdfaid:conformance\\W*([A-Za-z])"));
    const QRegularExpressionMatch p = part.match(meta), c = conformance.match(meta);
    // Both halves are needed: part 1 and conformance b give "1B", and a file with just one of them
    // gives an empty string, which no caller accepts.
    return p.hasMatch() && c.hasMatch() ? p.captured(1) + c.captured(1).toUpper() : QString();
}

using kqtest::PdfWord;
using kqtest::pdfWords;

// Renders page 1 at 24 dpi, which makes an A4 page about 198 by 281 pixels. With -singlefile the
// tool adds no page number, so the name to load is known. The conversion guarantees one byte per
// pixel for the caller's scan lines; if the tool wrote nothing the image is null, and the caller
// has to test for that. The directory must exist beforehand.
QImage firstPageGrey(const QString& pdf, const QString& dir)
{
    const QString base = dir + QStringLiteral("/page");
    printtest::toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("24"), QStringLiteral("-gray"),
                                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                      QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

// Expected template and fill names for a pair of layout and variant. Where a layout has one
// template, its rows for 0 and 1 repeat the same names (3, 6, 9, 12, 200); where it has two, the
// names differ, so a swapped variant shows up here before anything is printed.
void TestOrderLayouts::dispatchTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fill");
    QTest::newRow("0/0") << 0 << 0 << "frxReport1" << "FillSizeColourGrid";
    QTest::newRow("0/1") << 0 << 1 << "frxReport2" << "FillSizeColourGridOneAddress";
    QTest::newRow("1/0") << 1 << 0 << "frxReport21" << "FillCodeQuantity3Col";
    QTest::newRow("1/1") << 1 << 1 << "frxReport22" << "FillCodeQuantity3ColOneAddress";
    QTest::newRow("2/0") << 2 << 0 << "frxReport5" << "FillPlainItems";
    QTest::newRow("2/1") << 2 << 1 << "frxReport4" << "FillPlainItemsOneAddress";
    QTest::newRow("3/0") << 3 << 0 << "frxReport3" << "FillSizeColourGridLandscape";
    QTest::newRow("3/1") << 3 << 1 << "frxReport3" << "FillSizeColourGridLandscape";
    QTest::newRow("4/1") << 4 << 1 << "frxReport8" << "FillIpiNoSt";
    QTest::newRow("5/0") << 5 << 0 << "frxReport7" << "FillNoItemDiscount";
    QTest::newRow("5/1") << 5 << 1 << "frxReport6" << "FillNoItemDiscountOneAddress";
    QTest::newRow("6/0") << 6 << 0 << "frxReport9" << "FillSimple";
    QTest::newRow("6/1") << 6 << 1 << "frxReport9" << "FillSimple";
    QTest::newRow("7/0") << 7 << 0 << "frxReport10" << "FillHiddenDiscounts";
    QTest::newRow("7/1") << 7 << 1 << "frxReport11" << "FillHiddenDiscountsOneAddress";
    QTest::newRow("8/0") << 8 << 0 << "frxReport13" << "FillSimpleHiddenDiscounts";
    QTest::newRow("8/1") << 8 << 1 << "frxReport12" << "FillSimpleHiddenDiscountsOneAddress";
    QTest::newRow("10/0") << 10 << 0 << "frxReport15" << "FillSizeGrid10NoDiscount";
    QTest::newRow("10/1") << 10 << 1 << "frxReport14" << "FillSizeGrid10NoDiscountOneAddress";
    QTest::newRow("11/0") << 11 << 0 << "frxReport16" << "FillSizeGrid8";
    QTest::newRow("11/1") << 11 << 1 << "frxReport17" << "FillSizeGrid8OneAddress";
    QTest::newRow("12/0") << 12 << 0 << "frxReport20" << "FillFootwearGrid8";
    QTest::newRow("12/1") << 12 << 1 << "frxReport20" << "FillFootwearGrid8";
    QTest::newRow("9/0") << 9 << 0 << "frxReport18" << "FillSizeGrid10Picture";
    QTest::newRow("9/1") << 9 << 1 << "frxReport18" << "FillSizeGrid10Picture";
    QTest::newRow("13") << 13 << 0 << "frxReport23" << "FillPlainItemsLandscape";
    QTest::newRow("14") << 14 << 1 << "frxReport24" << "FillLandscapePicture";
    QTest::newRow("15") << 15 << 0 << "frxReport25" << "FillSizeGrid12NoTax";
    QTest::newRow("16") << 16 << 1 << "frxReport26" << "FillSizeGrid13Picture";
    QTest::newRow("17") << 17 << 0 << "frxReport28" << "FillSizeGrid15Picture";
    QTest::newRow("18") << 18 << 1 << "frxReport29" << "FillByClass";
    QTest::newRow("19") << 19 << 0 << "frxReport30" << "FillIpiNoStPicture";
    QTest::newRow("20") << 20 << 1 << "frxReport31" << "FillSizeGrid15";
    QTest::newRow("200/0") << 200 << 0 << "frxReport27" << "FillXmlInvoice";
    QTest::newRow("200/1") << 200 << 1 << "frxReport27" << "FillXmlInvoice";
    // The edges of the table. Layout 21 lies past the last order layout. Variants 2 and 9 still
    // reach a layout with a single template, as 6 and 12 show, but find nothing for 0 and 7, which
    // have separate templates for variants 0 and 1. Empty names mark the pairs without a recipe.
    QTest::newRow("layout 21") << 21 << 0 << "" << "";
    QTest::newRow("6 at variant 2") << 6 << 2 << "frxReport9" << "FillSimple";
    QTest::newRow("12 at variant 9") << 12 << 9 << "frxReport20" << "FillFootwearGrid8";
    QTest::newRow("0 at variant 2") << 0 << 2 << "" << "";
    QTest::newRow("7 at variant 9") << 7 << 9 << "" << "";
}

void TestOrderLayouts::dispatchTable()
{
    QFETCH(int, layout);
    QFETCH(int, variant);
    QFETCH(QString, report);
    QFETCH(QString, fill);
    // The helper receives the expected names together with the pair. A null recipe, as in the rows
    // with empty names, leaves no steps to look at, so the row has to end before r is dereferenced
    // below.
    const Recipe* r = printtest::dispatchedRecipe(QStringLiteral("order"), layout, variant, report, fill);
    if (!r)
        return;
    // Pre-print steps per report: P1 and P2 in all of these, P4 (with the complement) in 8-13.
    QStringList ids;
    for (const RecipeStep& s : r->prePrint) ids << s.id;
    // The condition counts layouts while the comment above counts reports: layouts 6 to 8 are
    // reports 9 to 13. Membership alone is tested, so another order or an additional step would
    // pass here.
    if (layout >= 6 && layout <= 8)
        QVERIFY(ids.contains(QStringLiteral("P1")) && ids.contains(QStringLiteral("P2")) && ids.contains(QStringLiteral("P4")));
    // The later layouts: pictures on 9, 14, 16, 17, 19; titles per item on 17 and 20; class
    // names on 18; layout 200 has no pre-print step.
    const QHash<int, QStringList> later{{9, {"P1", "P2", "P6"}}, {13, {"P1", "P2"}}, {14, {"P1", "P5", "P2", "P6"}},
                                        {15, {"P1", "P2"}}, {16, {"P1", "P2", "P6"}}, {17, {"P1", "P7", "P6"}},
                                        {18, {"P1", "P2", "P4", "P5", "P8"}}, {19, {"P1", "P6"}}, {20, {"P1", "P7"}}, {200, {}}};
    // The list is compared whole, so order and absence count as well: layout 17 must run P1, P7,
    // P6 in that sequence and may not have P2. The key is the layout, so both variants of 9 and of
    // 200 must have the same steps.
    if (later.contains(layout))
        QCOMPARE(ids, later.value(layout));
    // Frame steps F1..F10 are the shared S steps: no step of another library.
    QStringList fillIds;
    for (const RecipeStep& s : r->steps) fillIds << s.id;
    const QHash<int, QStringList> frame{
        {13, {"S1", "S2", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"}}, {14, {"S1", "S2", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"}},
        {15, {"S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12"}}, {17, {"S7", "S9", "S10", "S11"}},
        {19, {"S4", "S6", "S7", "S8", "S9", "S10", "S11"}}, {200, {"S7", "S11"}}};
    // Same exact comparison for the fill steps. Layouts 9, 16, 18 and 20 are in the pre-print
    // table above but not in this one, so a change to their fill steps is not noticed here.
    if (frame.contains(layout))
        QCOMPARE(fillIds, frame.value(layout));
    // Layout 18 puts class names on the page, so its items must be sorted by CLASSE first and by
    // DESCRICAO within a class. The item order of other layouts is not compared.
    if (layout == 18)
        QCOMPARE(r->itemOrder, QStringLiteral("CLASSE, DESCRICAO"));
}

// Walks the recipe table and loads the templates without printing. That reaches objects which a
// print of the seeded order might never touch, for instance those of a step whose guard does not
// hold, so a renamed object is found even when the PDF tests pass.
void TestOrderLayouts::templatesHoldWhatTheStepsName()
{
    for (const Recipe& r : printkind::recipes()) {
        const QString path = PrintRequest::templatePath(r.templateName);
        QVERIFY2(QFileInfo::exists(path), qPrintable(r.templateName));
        report::Template t;
        try {
            // loadTemplate reports a damaged template by throwing. Catching it here puts its
            // message in the test log; QFAIL then leaves the function, so recipes after the broken
            // one are not examined in that run.
            t = report::loadTemplate(path);
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(t.name, r.templateName);
        // Sizes are width by height: 297 x 210 for layout 3, 297 x 220 for 12, 13, 14 and 16, 220
        // x 297 for 17 and 19, upright A4 for the rest. everyLayoutToPdf expects the same sizes of
        // the finished PDF, so a change of paper has to be made in both places.
        const QSizeF paper = r.layout == 3                                                        ? QSizeF(297, 210)
                             : (r.layout == 12 || r.layout == 13 || r.layout == 14 || r.layout == 16) ? QSizeF(297, 220)
                             : (r.layout == 17 || r.layout == 19)                                   ? QSizeF(220, 297)
                                                                                                    : QSizeF(210, 297);
        QCOMPARE(t.page.paperMm, paper);
        for (const char* band : {"ReportTitle1", "PageHeader1", "MasterData1", "ReportSummary1", "PageFooter1"})
            QVERIFY2(t.findBand(QString::fromLatin1(band)), band);
        // The remarks are Memo64 in report 1, Memo41 elsewhere; report 1 and 2 print no Memo21.
        // (Memo36 in report 20.)
        // Layout 200 prints an invoice: no remarks.
        QCOMPARE(t.findObject(QStringLiteral("Memo41")) || t.findObject(QStringLiteral("Memo64")) || t.findObject(QStringLiteral("Memo36")),
                 r.layout != 200);
        for (const char* name : {"Memo68", "Memo69", "NomCli"})
            QVERIFY2(t.findObject(QString::fromLatin1(name)), qPrintable(r.templateName + u' ' + QLatin1String(name)));
        // Layouts 17 and 20 print no price table and no frame discount label; 200 neither.
        const bool frameLabels = r.layout != 17 && r.layout != 20 && r.layout != 200;
        // Compared in both directions: the two objects must be there when frameLabels is true and
        // must be missing when it is false, so a template copied from another layout with its
        // labels left in fails.
        for (const char* name : {"Memo66", "TabRef"})
            QCOMPARE(t.findObject(QString::fromLatin1(name)) != nullptr, frameLabels);
        if (r.layout == 9 || r.layout >= 13) {
            // Every label that differs per kind of document is a named object.
            for (const char* label : {"Memo25", "Memo16"})
                QVERIFY2(t.findObject(QString::fromLatin1(label)), qPrintable(r.templateName + u' ' + QLatin1String(label)));
            // Pictures per item row where the recipe loads them.
            const bool pictures = std::any_of(r.prePrint.begin(), r.prePrint.end(), [](const RecipeStep& s) { return s.id == u"P6"; });
            // Again both ways. A recipe with P6 needs a picture object to load into, and a
            // template with ImaFor needs the step that fills it, otherwise one of them is left
            // over.
            QCOMPARE(t.findObject(QStringLiteral("ImaFor")) != nullptr, pictures);
            // Finding the name is not enough, since a text object called ImaFor would be found
            // too. The enum is cast to int so that a mismatch prints its two numbers.
            if (pictures)
                QCOMPARE(int(t.findObject(QStringLiteral("ImaFor"))->kind()), int(report::ReportObject::Kind::Picture));
        }
        // The delivery-date label the pre-print step sets: Memo82, or Memo105 in report 17.
        for (const RecipeStep& s : r.prePrint)
            if (s.id == u"P1")
                QVERIFY2(t.findObject(s.args.value(QStringLiteral("label")).toString()), qPrintable(r.templateName));
        // Guarded steps too: every object a recipe names is in its template.
        for (const RecipeStep& s : r.steps) {
            // objectsOf derives the names from a step's id and arguments, so a new step is covered
            // here as soon as that function knows its objects. The message carries template, step
            // and object, which is what is needed to locate the mismatch.
            for (const QString& name : fillsteps::objectsOf(s))
                QVERIFY2(t.findObject(name), qPrintable(r.templateName + u' ' + s.id + u' ' + name));
        }
    }
}

void TestOrderLayouts::syntheticKindAndOverlayAsData()
{
    // A later kind is a row of data: its own number column and prefix, layout 6's template
    // through an overlay recipe.
    DocKind quote = printkind::order();
    // Starts from a copy of the order kind, so whatever is not overridden below behaves as it does
    // for an order. The name is the key by which the recipes and the request find the kind.
    quote.name = QStringLiteral("teste-orcamento");
    quote.pdfPrefix = QStringLiteral("O");
    quote.numberLabel = QStringLiteral("ORÇAMENTO");
    printkind::addKind(quote);
    // Copied by value: the edits that follow must not reach layout 6 of the real orders. The new
    // number 60 and the new kind name keep the copy apart from it in the table.
    Recipe r = *printkind::find(QStringLiteral("order"), 6, 0);
    r.kind = quote.name;
    r.layout = 60;
    // remove_if merely moves the kept steps forward, so erase has to cut off the tail. What
    // remains is layout 6 without S4, run against the same template.
    r.steps.erase(std::remove_if(r.steps.begin(), r.steps.end(), [](const RecipeStep& s) { return s.id == u"S4"; }), r.steps.end());
    printkind::addRecipe(r);
    PrintProfile profile = printkind::orderProfile();
    profile.handOff = false;

    TestDb db;
    seedOrder(db);
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), *printkind::kind(quote.name), profile);
    // The first argument is where the print goes: 9 writes a PDF and returns its path, whereas
    // threeColumnLayout passes 0 to reach the preview. The second is the layout, here the one just
    // added.
    const PrintResult res = req.run(9, 60);
    // Taken out before the first check, because a failing QVERIFY returns from the function at
    // once and would leave layout 60 in the table for the tests that follow.
    printkind::removeRecipes(quote.name);
    QVERIFY2(res.done, qPrintable(res.reason));
    // The file name starts with the kind's prefix and the order number, so "O" and order 1 give
    // "O1_".
    QVERIFY(QFileInfo(res.pdfPath).fileName().startsWith(QStringLiteral("O1_")));
    // With handOff switched off the run may not leave an ArqTra file. The whole folder is
    // searched, so one left there by an earlier print would fail this as well.
    QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("ArqTra*")}).isEmpty());
    // The same request object is run again with its recipe gone. It must fail now, which shows
    // that the recipe is looked up at each run, and the message must use the new kind's
    // numberLabel in place of the order's.
    const PrintResult gone = req.run(9, 60);
    QVERIFY(!gone.done);
    QVERIFY(rec.last().text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 1 - ")));
}

// The absent lists matter as much as the present ones, for they name labels that belong to the
// other variant. "Endereço cobrança" is required in the row for layout 2 with two addresses and
// forbidden in the row with one, so printing through the wrong template cannot pass.
void TestOrderLayouts::lineItemLayoutsToPdf_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("2 two addresses") << 2 << 0 << QStringList{"Tot. Pedido:", "Endereço cobrança", "RUA C", "Des.mul.", "Tot.Desc.:", "Tot.Sub.Trib.:", "MALHAS SUL"}
                                     << QStringList{"Vl.LIQ."};
    QTest::newRow("2 one address") << 2 << 1 << QStringList{"Des.mul.", "Tot.Desc.:", "Tel.:"} << QStringList{"Endereço cobrança"};
    QTest::newRow("4") << 4 << 0 << QStringList{"Vl.Liq.", "Tot.de Ipi:", "Des.mul.", "CAMISA POLO 1 AZUL"} << QStringList{"Tot.Sub.Trib.:", "St.%", "Endereço cobrança"};
    QTest::newRow("5 two addresses") << 5 << 0 << QStringList{"Endereço entrega", "Tot.Desc.:"} << QStringList{"Des.mul.", "Entrega:"};
    QTest::newRow("5 one address") << 5 << 1 << QStringList{"Tot.Desc.:", "V.Total"} << QStringList{"Endereço entrega", "Des.mul."};
    QTest::newRow("6") << 6 << 0 << QStringList{"Total Pedido:", "Tot.Desc.:", "Vl.Bruto", "It.", "MALHAS SUL"}
                       << QStringList{"Endereço cobrança", "Tot.de Ipi:"};
    QTest::newRow("7 two addresses") << 7 << 0 << QStringList{"Tot. Pedido:", "Endereço cobrança", "Endereço entrega", "RUA B", "RUA C", "Tot.de Ipi:", "Tot.Sem Imp.:", "St.", "Vl.Bruto"}
                                     << QStringList{"Tot.Desc.:", "Vl.LIQ."};
    QTest::newRow("7 one address") << 7 << 1 << QStringList{"Tot. Pedido:", "Tot.Sub.Trib.:", "Nome Fant:"}
                                   << QStringList{"Endereço cobrança", "Endereço entrega"};
    QTest::newRow("8 two addresses") << 8 << 0 << QStringList{"Tot. Pedido:", "Endereço entrega", "It. Código", "Tot.Bruto:"}
                                     << QStringList{"Tot.de Ipi:", "Tot.Desc.:", "Cabeçalho"};
    // Report 12 prints the order's reference in TabRef, bound to it.
    QTest::newRow("8 one address") << 8 << 1 << QStringList{"Tot. Pedido:", "It. Código", "REF-77"}
                                   << QStringList{"Endereço cobrança", "Tot.Desc.:", "Cabeçalho", "TAB-2026"};
}

void TestOrderLayouts::lineItemLayoutsToPdf()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TestDb db;
    seedOrder(db, 3, tipEnd);
    // Both columns are filled for each row of the test, also where the page should not show them:
    // a remark missing from the page proves something only when the order has one.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set REFERENCIA = 'REF-77', OBSERVACAONOTA = 'NF SEM DESTAQUE'"));
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    for (const QString& s : present)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n") + text));
    for (const QString& s : absent)
        QVERIFY2(!text.contains(s), qPrintable(s));
    // Report 5 prints the invoice remark on its own line, under the carrier's name and phone.
    const bool report5 = layout == 2 && tipEnd == 0;
    // Equality instead of a plain check: report 5 has to show the remark, and the other templates
    // of this test must not.
    QCOMPARE(text.contains(QStringLiteral("NF SEM DESTAQUE")), report5);
    // The pattern runs over three consecutive lines of text: the carrier, a line with its phone,
    // then the remark with nothing behind it. If it fails, the message quotes the page from
    // shortly before the carrier.
    if (report5)
        QVERIFY2(QRegularExpression(QStringLiteral("TRANSPORTES RAPIDO[^\n]*\n[^\n]*Tel.Tra:[^\n]*\n\\s*Obs.Nota:\\s+NF SEM DESTAQUE\\s*\n"))
                     .match(text).hasMatch(), qPrintable(text.mid(text.indexOf(QStringLiteral("TRANSPORTES")) - 100, 500)));
    QVERIFY(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
    // Reports 4 to 7 print the description alone; the others add the complement.
    QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1")));
    // "CAMISA POLO 1" is the beginning of "CAMISA POLO 1 AZUL", so the check before this one
    // passes with or without the complement. This one tells them apart: layouts 2 and 5 must leave
    // it out.
    QCOMPARE(text.contains(QStringLiteral("CAMISA POLO 1 AZUL")), layout != 2 && layout != 5);
    QVERIFY(text.contains(QStringLiteral("Prv.Ent.:")));
    QVERIFY(text.contains(QStringLiteral("Pagina 1 de 1")));
    const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath});
    // pdffonts begins with two heading lines, which mid(2) drops. Each row after them has to show
    // a yes among its columns for embedding, subset and unicode map.
    for (const QString& l : fonts.split(u'\n', Qt::SkipEmptyParts).mid(2))
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
    QVERIFY(rec.texts().isEmpty());
}

void TestOrderLayouts::longNoteRunsOverPages()
{
    TestDb db;
    seedOrder(db, 60);
    QByteArray note;
    // The note is built as single bytes, E7 for ç and E3 for ã, and the checks below look for the
    // accented text, so the conversion is tested along the way. The 1500 pieces come to roughly
    // 22,900 bytes, enough to run over a page end.
    for (int i = 0; i < 1500; ++i) note += "observa\xE7\xE3o " + QByteArray::number(i) + ' ';
    // Bound as a parameter, so the raw bytes reach the database without passing through the
    // Unicode text of the statement.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set OBSERVACAO = :O"), {{"O", note}});
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 6);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    // pdftotext closes each page with a form feed, so splitting there gives one string per page.
    // The empty piece after the last form feed must be skipped or the page count would be one too
    // high.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    const int n = int(pages.size());
    for (int i = 0; i < n; ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("Pagina %1 de %2").arg(i + 1).arg(n)), qPrintable(pages[i]));
        QVERIFY(pages[i].contains(QStringLiteral("Descrição")));  // column titles on every page
    }
    // The customer block and the totals belong to the document, not to the page, so they may
    // appear once in total however many pages the note takes.
    QCOMPARE(text.count(QStringLiteral("Raz.Social:")), 1);
    QCOMPARE(text.count(QStringLiteral("Total Pedido:")), 1);
    // The first and the last piece of the note are both looked for: a note that is cut off at a
    // page end would still show the first.
    QVERIFY(text.contains(QStringLiteral("observação 0 ")));
    QVERIFY(text.contains(QStringLiteral("observação 1499")));
}

void TestOrderLayouts::sizeGridLayout_data()
{
    QTest::addColumn<int>("tipEnd");
    QTest::newRow("report 1") << 0;
    QTest::newRow("report 2") << 1;
}

void TestOrderLayouts::sizeGridLayout()
{
    QFETCH(int, tipEnd);
    TestDb db;
    seedOrder(db, 3, tipEnd);
    // Grids 1, 2 and 5 (and 7, which has no row); grid 2 has three sizes and "." for the rest.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5) values (7, 1, 'PP', 'P', 'M', 'G', 'GG')"));
    // A dot stands for a column without a size. Grid 2 must therefore read 36, 38, 40 and then end
    // the line, which the pattern for letter B checks by asking for a line break right after the
    // 40.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10) "
                                        "values (7, 2, '36', '38', '40', '.', '.', '.', '.', '.', '.', '.')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 5, 'U', 'XG')"));
    // SEQ 7 has a title here, yet the page gives that grid no heading line, so ZZ7 must not
    // appear. Item 2 belongs to that grid through TIPO G and must still print its letter and its
    // 9.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1) values (7, 7, 'ZZ7')"));
    // The zero in T2 lies between two filled sizes on purpose: the row has to read 4 and then 7,
    // with a blank and not a 0 between them.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'A', T1 = 4, T2 = 0, T3 = 7, COR = 'AZUL MARINHO' where ITEM = 1"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'G', T1 = 9 where ITEM = 2"));
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 0);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    // The grids are matched by letter, which follows from SEQ: 1 is A, 2 is B, 5 is E. The \s+
    // between titles allows for whatever spacing the text extraction gives the columns.
    QVERIFY2(QRegularExpression(QStringLiteral("A\\s+PP\\s+P\\s+M\\s+G\\s+GG")).match(text).hasMatch(), qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("B\\s+36\\s+38\\s+40\\s*\n")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("E\\s+U\\s+XG")).match(text).hasMatch());
    QVERIFY(!text.contains(QStringLiteral("GG/GG")));
    QVERIFY(!text.contains(QStringLiteral("ZZ7")));
    // Grid 3 has no row in this database, so its letter may not stand beside the caption. The \b
    // keeps a word that merely begins with C from counting as the letter.
    QVERIFY(!QRegularExpression(QStringLiteral("Cor/Tamanho\\s+C\\b")).match(text).hasMatch());
    // The item of grid 7 prints its letter; zero quantities print nothing.
    QVERIFY(QRegularExpression(QStringLiteral("P099\\s+A\\s+4\\s+7")).match(text).hasMatch());
    // Seeded item codes count down from 100, so item 1 is P099 and item 2 is P098.
    QVERIFY(QRegularExpression(QStringLiteral("P098\\s+G\\s+9")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("AZUL MARINHO")));
    QVERIFY(text.contains(QStringLiteral("Tot. Pedido:")));
    QCOMPARE(text.contains(QStringLiteral("Endereço entrega")), tipEnd == 0);
    QCOMPARE(text.contains(QStringLiteral("RUA C")), tipEnd == 0);
}

void TestOrderLayouts::longOrderOnLayout0()
{
    TestDb db;
    seedOrder(db, 40);
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 1, 'PP', 'P')"));
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 0);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QStringList pages = printtest::pdfText(r.pdfPath).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    const int n = int(pages.size());
    for (int i = 0; i < n; ++i) {
        QVERIFY(pages[i].contains(QStringLiteral("Cor/Tamanho")));   // the size grid on every page
        QVERIFY(QRegularExpression(QStringLiteral("A\\s+PP\\s+P")).match(pages[i]).hasMatch());
        // These two comparisons fix where the blocks fall: the customer on the first page and no
        // other, the totals on the last and no other. A total that slipped forward, or was
        // repeated on each page, fails.
        QCOMPARE(pages[i].contains(QStringLiteral("Raz.Social:")), i == 0);
        QCOMPARE(pages[i].contains(QStringLiteral("Tot.Itens:")), i == n - 1);
    }
    // One arg call fills both places of %1, so with three pages this looks for "Pagina 3 de 3".
    QVERIFY(pages.last().contains(QStringLiteral("Pagina %1 de %1").arg(n)));
}

void TestOrderLayouts::landscapeSizeGrid()
{
    TestDb db;
    // Seeded with one address on purpose, because the delivery block is expected below in spite of
    // it.
    seedOrder(db, 3, 1);
    seedLandscapeGrids(db);
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 3);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QSizeF page = pdfPageMm(r.pdfPath);
    // Width and height are compared separately within 1 mm. A page that came out upright would be
    // 87 mm off in both.
    QVERIFY2(qAbs(page.width() - 297) < 1 && qAbs(page.height() - 210) < 1, qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath});
    for (const QString& l : fonts.split(u'\n', Qt::SkipEmptyParts).mid(2))
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
    const QString text = printtest::pdfText(r.pdfPath);
    // Sizes 11 and 12 titled and filled; "." blank; size 16 never; one template for both
    // variants, so the delivery block prints even with one address.
    QVERIFY2(QRegularExpression(QStringLiteral("A\\s+S1\\s+S2\\s+S3\\s+S4\\s+S5\\s+S6\\s+S7\\s+S8\\s+S10\\s+S11\\s+S12")).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("C\\s+U\\s+XG")).match(text).hasMatch());
    // Sizes 2 to 10 are blank in this row, and \s+ bridges the gap between 4 and 6. The closing 2
    // is not 18, the sum of the sizes, so the figure is not added up from the grid.
    QVERIFY(QRegularExpression(QStringLiteral("P099\\s+A\\s+4\\s+6\\s+8\\s+2")).match(text).hasMatch());
    QVERIFY(!text.contains(QStringLiteral("S16")));
    QVERIFY(!text.contains(QStringLiteral("GG/GG")));
    for (const char* s : {"End.Cobrança:", "End.Entrega:", "RUA B", "RUA C", "Tot. Pedido:", "15 - LOJA CENTRAL LTDA",
                          "TAB-2026", "Pagina 1 de 1"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // the column titles' line, its blanks as the rows below space the page's text
    QVERIFY(QRegularExpression(QStringLiteral("QTD\\.\\s+VL\\.BR\\.\\s+IPI\\s+ST\\s+DES")).match(text).hasMatch());
    QVERIFY(rec.texts().isEmpty());
}

void TestOrderLayouts::firstPageImage_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("image");
    QTest::newRow("report 1") << 0 << "page1_report1.pgm";
    QTest::newRow("report 3") << 3 << "page1_report3.pgm";
    // The image files are named after the report, not the layout: layout 12 is report 20, and
    // layout 17 in the next row is report 28.
    QTest::newRow("report 20") << 12 << "page1_report20.pgm";
    QTest::newRow("report 28") << 17 << "page1_report28.pgm";
}

void TestOrderLayouts::firstPageImage()
{
    // Page 1 at 24 dpi in grey beside a stored image: the layout's blocks where they belong,
    // small differences (the print date, font hinting) tolerated.
    QFETCH(int, layout);
    QFETCH(QString, image);
    TestDb db;
    seedOrder(db, 3, 0);
    seedLandscapeGrids(db);
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    // The directory is removed when this object goes out of scope. The rendered page is read into
    // memory before that, so the image stays valid for the comparison.
    QTemporaryDir dir;
    const QImage got = firstPageGrey(r.pdfPath, dir.path());
    QVERIFY(!got.isNull());
    const QString stored = kqtest::sourcePath(QStringLiteral("printing/tests/fixtures/") + image);
    // With this variable set the new picture is written over the stored one and then compared with
    // itself, so such a run passes whatever the page looks like. The new files have to be looked
    // at before they are kept.
    if (qEnvironmentVariableIsSet("KQ_UPDATE_IMAGES"))
        got.save(stored, "PGM");
    const QImage want = QImage(stored).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY2(!want.isNull(), qPrintable(stored));
    // Has to come before the loops: they index both images by the width and height of the new one
    // and would read past the end of a smaller stored image.
    QCOMPARE(got.size(), want.size());
    qint64 sum = 0;
    int far = 0;
    for (int y = 0; y < got.height(); ++y) {
        const uchar* a = got.constScanLine(y);
        const uchar* b = want.constScanLine(y);
        for (int x = 0; x < got.width(); ++x) {
            const int d = std::abs(int(a[x]) - int(b[x]));
            sum += d;
            // Two measures are kept because each misses something. On a page of 198 by 281 pixels,
            // a black block of 30 by 20 gone missing gives a mean of 2.75, under the limit of 3,
            // but 600 far pixels, over the limit of 556. A page 5 grey levels too dark has no far
            // pixel, but its mean is 5.
            if (d > 96) ++far;
        }
    }
    const qint64 pixels = qint64(got.width()) * got.height();
    QVERIFY2(sum / double(pixels) < 3.0, qPrintable(QString::number(sum / double(pixels))));
    QVERIFY2(far < pixels / 100, qPrintable(QString::number(far)));
}

void TestOrderLayouts::threeColumnLayout_data()
{
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<int>("casaDecimal");
    // CASADECIMAL 1 stands for whole quantities and 0 for two decimals. The two settings are
    // paired with the two address variants, so two rows cover both templates and both number
    // forms.
    QTest::newRow("report 21, whole quantities") << 0 << 1;
    QTest::newRow("report 22, two decimals") << 1 << 0;
}

void TestOrderLayouts::threeColumnLayout()
{
    // Seven items fill rows of three across, then down: 3, 3 and 1, the columns 60 mm apart.
    QFETCH(int, tipEnd);
    QFETCH(int, casaDecimal);
    TestDb db;
    seedOrder(db, 7, tipEnd);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set CASADECIMAL = :C"), {{"C", casaDecimal}});
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    std::optional<report::PreparedReport> prepared;
    // Catches the finished report in place of a preview window, which gives the test exact
    // positions instead of extracted text. The report is copied into prepared, as the reference is
    // used after the run has returned.
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { prepared = p; });
    const PrintResult r = req.run(0, 1);
    // Put back before any check can return early: the sink refers to the local variable prepared,
    // and a later preview would otherwise write into a variable that no longer exists.
    report::setPreviewSink(old);
    QVERIFY2(r.done, qPrintable(r.reason));
    // prepared stays empty if the sink was never called. The && stops there, and the failing check
    // returns before the lines below read from it.
    QVERIFY(prepared && prepared->pageCount() == 1);
    QCOMPARE(prepared->title, QStringLiteral("PEDIDO 1")); // the preview's window names the document
    QHash<QString, QPointF> at;
    QStringList texts;
    for (const report::DrawItem& d : prepared->pages.front().items)
        if (const auto* t = std::get_if<report::TextItem>(&d)) {
            texts << t->text;
            // A text that occurs more than once keeps the position of its last occurrence. That
            // does no harm for the item codes looked up below, which differ from item to item.
            at.insert(t->text, t->box.topLeft());
        }
    // Eight places for seven items, so that the index is the item number and place 0 stays unused.
    QPointF pos[8];
    for (int i = 1; i <= 7; ++i) {
        // Padded to three digits with zeros: item 1 gives 99 and so P099, item 7 gives P093.
        const QString code = QStringLiteral("P%1").arg(100 - i, 3, 10, QChar(u'0'));
        QVERIFY2(at.contains(code), qPrintable(code));
        pos[i] = at.value(code);
    }
    const double pitch = 60 * report::kUnitsPerMm;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3 && row * 3 + col < 7; ++col) {
            // Turns row and column into the item number. Row 1, column 2 is 1 * 3 + 2 + 1 = 6, so
            // item 6 must lie 120 mm to the right of item 1 and level with item 4. The loop
            // condition ends the last row after item 7.
            const QPointF p = pos[row * 3 + col + 1];
            QVERIFY(qAbs(p.x() - pos[1].x() - col * pitch) < 0.5);
            QVERIFY(qAbs(p.y() - pos[row * 3 + 1].y()) < 0.5);
        }
    QVERIFY(pos[4].y() > pos[1].y() && pos[7].y() > pos[4].y());
    // Item 6 holds 12 pieces.
    QVERIFY2(texts.contains(casaDecimal == 1 ? QStringLiteral("12") : QStringLiteral("12,00")), qPrintable(texts.join(u'|')));
    // A string list compares whole entries, so "12" is not found inside "12,00" and the two forms
    // can be told apart. This would not work on the joined page text.
    QVERIFY(!texts.contains(casaDecimal == 1 ? QStringLiteral("12,00") : QStringLiteral("12")));
    // The column titles keep their runs of blanks.
    QVERIFY(std::any_of(texts.begin(), texts.end(),
                        [](const QString& t) { return t.startsWith(QStringLiteral(" Código            Quantidade              Código")); }));
    QCOMPARE(texts.contains(QStringLiteral("Endereço cobrança")), tipEnd == 0);
}

void TestOrderLayouts::footwearGrid()
{
    // Layout 12: prices in the engine's own number text, whole quantities for CasaDecimal 1,
    // eight sizes, both address blocks even with one address.
    TestDb db;
    seedOrder(db, 3, 1);
    // Gives item 1 quantities in sizes 11 and 12, which an eight-size page has no column for. The
    // row below must go from the 4 straight to the total of 12.
    seedLandscapeGrids(db);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set CASADECIMAL = 1"));
    // 89.9 is chosen because it shows how the number is written: it must come out as 89,9, while a
    // price format with two decimals would give 89,90.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set PRECOUNITARIO = 89.9, QTDTOTAL = 12 where ITEM = 1"));
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 12);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    QVERIFY2(QRegularExpression(QStringLiteral("P099\\s+CAMISA POLO 1\\s+A\\s+4\\s+12\\s+89,9\\s")).match(text).hasMatch(), qPrintable(text.right(1500)));
    QVERIFY(!text.contains(QStringLiteral("89,90")));
    QVERIFY(!text.contains(QStringLiteral("12,00")));
    QVERIFY(QRegularExpression(QStringLiteral("A\\s+S1\\s+S2\\s+S3\\s+S4\\s+S5\\s+S6\\s+S7\\s+S8\\s*\\n")).match(text).hasMatch());
    for (const char* s : {"End.Cobrança:", "End.Entrega:", "RUA C", "Tot. Pedido:", "Tot.Itens:"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    for (const char* s : {"S10", "Tot.de Ipi:", "Tot.Desc.:"})
        QVERIFY2(!text.contains(QString::fromUtf8(s)), s);
}

void TestOrderLayouts::narrowSizeGrid_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The ninth title is a dot and prints blank, so the ten columns read S8 and then S10. The same
    // item shows 9,50 in this row and 10,00 in the next, so the patterns also fix which price each
    // layout prints.
    QTest::newRow("10 columns") << 10 << "A\\s+S1\\s+S2\\s+S3\\s+S4\\s+S5\\s+S6\\s+S7\\s+S8\\s+S10\\s*\\n"
                                << "P099\\s+A\\s+4\\s+21\\s+9,50" << QStringList{"Tot. Pedido:", "Tot.Desc.:", "Tot.Bruto:"}
                                << QStringList{"Tot.de Ipi:", "Tot.Sub.Trib.:", "S11"};
    QTest::newRow("8 columns") << 11 << "A\\s+S1\\s+S2\\s+S3\\s+S4\\s+S5\\s+S6\\s+S7\\s+S8\\s*\\n"
                               << "P099\\s+A\\s+4\\s+21\\s+10,00" << QStringList{"Tot. Pedido:", "Tot.de Ipi:", "Tot.Sub.Trib.:"}
                               << QStringList{"S10", "S11"};
}

void TestOrderLayouts::narrowSizeGrid()
{
    // Only the layout's columns are titled and printed (sizes 11 and 12 held by item 1 go
    // nowhere), the total quantity prints as stored; the delivery block prints the stored
    // columns, no main-address stand-in.
    QFETCH(int, layout);
    QFETCH(QString, titles);
    QFETCH(QString, item);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TestDb db;
    seedOrder(db, 3, 0);
    seedLandscapeGrids(db);
    // 21 is neither the 4 visible on the page nor 18, the sum of the stored sizes, so finding it
    // proves that the total is taken from the column and not worked out.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set QTDTOTAL = 21 where ITEM = 1"));
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    QVERIFY2(QRegularExpression(titles).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(QRegularExpression(item).match(text).hasMatch(), qPrintable(text));
    // Grid 3's letter may come out a line below its titles (its font is larger).
    QVERIFY(QRegularExpression(QStringLiteral("C\\s+U\\s+XG|U\\s+XG[^\\n]*\\n\\s+C\\s*\\n")).match(text).hasMatch());
    // A line with just one of these letters would be the heading of a grid that has no row in the
    // database. A and C are left out of the set because grids 1 and 3 exist.
    QVERIFY(!QRegularExpression(QStringLiteral("\\n\\s*[BDEF]\\s*\\n")).match(text).hasMatch());
    QVERIFY(!text.contains(QStringLiteral("GG/GG")));
    // The street of the delivery address, which has to come from its own columns.
    QVERIFY(text.contains(QStringLiteral("RUA C")));
    for (const QString& s : present)
        QVERIFY2(text.contains(s), qPrintable(s));
    for (const QString& s : absent)
        QVERIFY2(!text.contains(s), qPrintable(s));
}

// Has at least one row for each layout from 0 to 20, and one for 200. The last column is a text
// typical of that page, which shows that the layout asked for was printed and not merely some page
// of the right size.
void TestOrderLayouts::everyLayoutToPdf_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QString>("family");
    const QSizeF a4(210, 297), a4Landscape(297, 210);
    QTest::newRow("0") << 0 << 0 << a4 << "Cor/Tamanho";
    QTest::newRow("1/0") << 1 << 0 << a4 << "Quantidade";
    QTest::newRow("1/1") << 1 << 1 << a4 << "Quantidade";
    QTest::newRow("2") << 2 << 0 << a4 << "Tot. Pedido:";
    QTest::newRow("3") << 3 << 0 << a4Landscape << "End.Cobrança:";
    QTest::newRow("4") << 4 << 0 << a4 << "Vl.Liq.";
    QTest::newRow("5") << 5 << 0 << a4 << "Tot.Desc.:";
    QTest::newRow("6") << 6 << 0 << a4 << "Total Pedido:";
    QTest::newRow("7") << 7 << 0 << a4 << "Tot.Sem Imp.:";
    QTest::newRow("8") << 8 << 0 << a4 << "Tot.Bruto:";
    QTest::newRow("10/0") << 10 << 0 << a4 << "Vl.uni";
    QTest::newRow("10/1") << 10 << 1 << a4 << "Vl.uni";
    QTest::newRow("11/0") << 11 << 0 << a4 << "V.br.";
    QTest::newRow("11/1") << 11 << 1 << a4 << "Repres.:";
    QTest::newRow("12") << 12 << 1 << QSizeF(297, 220) << "VL.UNITÁRIO";
    QTest::newRow("9") << 9 << 0 << a4 << "Vl.Unit.";
    QTest::newRow("13") << 13 << 0 << QSizeF(297, 220) << "Des.mul.";
    QTest::newRow("14") << 14 << 1 << QSizeF(297, 220) << "V.Total";
    QTest::newRow("15") << 15 << 0 << a4 << "Val.Unit.";
    QTest::newRow("16") << 16 << 0 << QSizeF(297, 220) << "VL.TOT.";
    QTest::newRow("17") << 17 << 0 << QSizeF(220, 297) << "Total de pares:";
    // Spelled as the page prints it. The seeded items bring layout 18 to the line it uses for a
    // class that is not found.
    QTest::newRow("18") << 18 << 0 << a4 << "CLASSE NÃO ECONTRADA";
    QTest::newRow("19") << 19 << 0 << QSizeF(220, 297) << "Qtd. dos itens:";
    QTest::newRow("20") << 20 << 1 << a4 << "Total de pares:";
    QTest::newRow("200") << 200 << 0 << a4 << "Nota fiscal:";
}

void TestOrderLayouts::everyLayoutToPdf()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QSizeF, paper);
    QFETCH(QString, family);
    // Draws the database from the shared rows_ and names unseedOrders as the way to clear the
    // orders, where the shorter tests build a fresh TestDb. The row still seeds its own order,
    // since nothing of the previous one may be relied on.
    TestDb& db = rows_.next(printtest::unseedOrders);
    seedOrder(db, 3, tipEnd);
    // Order 1 becomes 4711 because a 1 would be found in the text of nearly any page, while 4711
    // can be searched for. Head and items are changed together, as PEDIDO ties them to each other,
    // and the order is positioned afterwards under its new number.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set PEDIDO = 4711 where PEDIDO = 1"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set PEDIDO = 4711 where PEDIDO = 1"));
    positionOrder(db, 4711);
    MessageRecorder rec;
    PrintResult r;
    if (layout == 200) {
        // The settlement window's call: the invoice positioned, then the order on layout 200.
        printtest::seedImportedInvoice(db, 4711);
        // Layout 200 is reached through the invoice number and not through a layout argument.
        // found has to be checked first, because without an invoice there is no print whose result
        // could be judged.
        const ImportedInvoicePrint p = printImportedInvoice(db.dm(), QStringLiteral("000123"), 9);
        QVERIFY(p.found);
        r = p.result;
    } else {
        PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
        r = req.run(9, layout);
    }
    QVERIFY2(r.done, qPrintable(r.reason));
    const QSizeF page = pdfPageMm(r.pdfPath);
    QVERIFY2(qAbs(page.width() - paper.width()) < 1 && qAbs(page.height() - paper.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath});
    const QStringList fontRows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    // The loop below passes on an empty list, so a page without fonts, or a tool that printed
    // nothing, has to be caught here.
    QVERIFY(!fontRows.isEmpty());
    for (const QString& l : fontRows)
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
    // Compatibility form: a font's "fi" ligature reads as its two letters.
    const QString text = printtest::pdfText(r.pdfPath).normalized(QString::NormalizationForm_KC);
    QVERIFY2(text.contains(QStringLiteral("4711")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")), qPrintable(text));
    QVERIFY2(text.contains(family), qPrintable(family + u'\n' + text));
    // Part 1, conformance B. This is the file's own statement in its metadata; the test does not
    // validate the file against the standard.
    QCOMPARE(pdfaClaim(r.pdfPath), QStringLiteral("1B"));
    QVERIFY(rec.texts().isEmpty());
}

void TestOrderLayouts::everyAddressVariant_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<bool>("prints");
    // The layouts that keep one template per address variant; every other one has a single
    // template for all of them.
    const QList<int> twoTemplates{0, 1, 2, 5, 7, 8, 10, 11};
    // 21 layouts at four address types make 84 rows. A row is expected to fail when its layout has
    // two templates and the type is above 1, which is so for types 2 and 9 of eight layouts, 16
    // rows in all.
    for (int layout = 0; layout <= 20; ++layout)
        for (const int tipEnd : {0, 1, 2, 9})
            QTest::addRow("%d at %d", layout, tipEnd) << layout << tipEnd << (tipEnd <= 1 || !twoTemplates.contains(layout));
}

void TestOrderLayouts::everyAddressVariant()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(bool, prints);
    TestDb& db = rows_.next(printtest::unseedOrders);
    seedOrder(db, 3, tipEnd);
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(9, layout);
    // The customer's three streets differ: the company's own variant stands.
    QCOMPARE(req.variant(), tipEnd);
    QCOMPARE(r.done, prints);
    if (prints) {
        QVERIFY2(QFileInfo(r.pdfPath).size() > 0, qPrintable(r.reason));
        QVERIFY(printtest::pdfText(r.pdfPath).contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
        QVERIFY(rec.texts().isEmpty());
    } else {
        QCOMPARE(r.reason, QStringLiteral("o layout %1 com o tipo de endereço %2 não tem modelo de impressão").arg(layout).arg(tipEnd));
        // One message and no more: the refusal must reach the user, but not twice. The reason
        // checked above names the layout and the address type, for example layout 0 with type 2.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 ")));
    }
}

void TestOrderLayouts::lineItemPageWithBothAddresses()
{
    // The plain line-item page of layout 9 with every address, which later copies print: no
    // order layout selects it, so a kind of its own runs it here.
    DocKind copy = printkind::order();
    copy.name = QStringLiteral("teste-copia");
    printkind::addKind(copy);
    // Built from nothing instead of copied. It uses layout 9 and variant 0, which orders already
    // have with frxReport18; the kind's own name keeps the two recipes apart.
    Recipe r;
    r.kind = copy.name;
    r.layout = 9;
    r.variant = 0;
    r.templateName = QStringLiteral("frxReport19");
    r.fill = QStringLiteral("FillLayout9Items");
    // The arguments are names of objects in the template, so one step can serve pages that call
    // their columns differently. They are checked against the template below before anything is
    // printed.
    r.steps = {RecipeStep{QStringLiteral("S2"), {{"quantity", "QtdTot"}, {"values", QStringList{"PreUni", "PreTot"}}}},
               RecipeStep{QStringLiteral("S6"), {}, true}, RecipeStep{QStringLiteral("S7"), {}}, RecipeStep{QStringLiteral("S8"), {}},
               RecipeStep{QStringLiteral("S9"), {}}};
    r.prePrint = {RecipeStep{QStringLiteral("P1"), {{"label", "Memo82"}}}, RecipeStep{QStringLiteral("P4"), {{"description", "Memo21"}}}};
    printkind::addRecipe(r);
    // Takes the recipe out when the function is left, also through a failed check. A plain call
    // after the run, as in syntheticKindAndOverlayAsData, would be skipped by the template checks
    // that can return before it.
    struct Drop {
        ~Drop() { printkind::removeRecipes(QStringLiteral("teste-copia")); }
    } drop;

    const report::Template t = report::loadTemplate(PrintRequest::templatePath(r.templateName));
    // Repeats the object check of templatesHoldWhatTheStepsName, because this recipe is not in the
    // table while that test runs.
    for (const QVector<RecipeStep>* list : {&r.steps, &r.prePrint})
        for (const RecipeStep& s : *list)
            for (const QString& name : fillsteps::objectsOf(s))
                QVERIFY2(t.findObject(name), qPrintable(s.id + u' ' + name));
    // The delivery address's house number carries the name other pages give the order number.
    QVERIFY(t.findObject(QStringLiteral("Memo26")));

    TestDb db;
    seedOrder(db, 3, 0);
    // Values that can be recognised on the page, set in columns whose labels the list below
    // expects. A bare label would not show that the field behind it was filled.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set PEDIDOREP = 'PR-9', ORDCOM = 'OC-31', FRETE = 'CIF'"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set NUMEROENT = '742'"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set COMDES = '10+5' where ITEM = 2"));
    positionOrder(db);
    MessageRecorder rec;
    PrintProfile profile = printkind::orderProfile();
    profile.handOff = false;
    PrintRequest req(db.dm(), *printkind::kind(copy.name), profile);
    const PrintResult res = req.run(9, 9);
    QVERIFY2(res.done, qPrintable(res.reason));
    // toSize rounds to whole millimetres, so this allows about half a millimetre. An unreadable
    // size is -1 x -1 and fails.
    QCOMPARE(pdfPageMm(res.pdfPath).toSize(), QSize(210, 297));
    QCOMPARE(pdfaClaim(res.pdfPath), QStringLiteral("1B"));
    const QString text = printtest::pdfText(res.pdfPath);
    for (const QString& s : QStringList{"Protocolo:", "PR-9", "Representada:", "FABRICA DE MALHAS SUL", "Data de Emissão:", "OC-31", "Prv.Ent.:",
                             "TRANSPORTES RAPIDO", "CIF", "15 - LOJA CENTRAL LTDA", "Endereço cobrança", "RUA B", "Endereço entrega",
                             "RUA C", "742", "Qtd.", "Código", "Descrição", "Unitário", "Vl.Total", "CAMISA POLO 1 AZUL", "BERMUDA 2",
                             "10+5", "Total Pedido:", "1.234,50", "AGENCIA QUIB"})
        QVERIFY2(text.contains(s), qPrintable(s + u'\n' + text));
    // The counterpart of the list above: these labels and values must stay off this page, even
    // where the order has the data for them.
    for (const QString& s : QStringList{"Orçamento:", "Seq.Repr.:", "Repres.:", "JOAO VENDEDOR", "Tabela:", "TAB-2026", "Redespache", "GG/GG"})
        QVERIFY2(!text.contains(s), qPrintable(s));
    QVERIFY(rec.texts().isEmpty());
}

void TestOrderLayouts::sizeGridPageReadsClean_data()
{
    QTest::addColumn<int>("tipEnd");
    QTest::newRow("two addresses") << 0;
    QTest::newRow("one address") << 1;
}

void TestOrderLayouts::sizeGridPageReadsClean()
{
    QFETCH(int, tipEnd);
    TestDb db;
    seedOrder(db, 3, tipEnd);
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3) values (7, 1, 'PP', 'P', 'M')"));
    db.exec(DbId::Trans, QStringLiteral("update REPRES set NRREPRESENTADA = '4455-1'"));
    // Values as wide as an order's usually are: four-digit prices, a five-digit total, two-digit rates.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'A', T1 = 40, T2 = 60, T3 = 20, QTDTOTAL = 120, VALORDIGITADO = 1234.56, "
                                       "PRECOUNITARIO = 1049.38, PRECOTOTAL = 12592.56, IPIPER = 10, SUBTRI = 10, PERCDES = 15, DES = '10+5'"));
    // The update before this one has no condition and gives the three items the same wide values.
    // Clearing the rates of item 1 afterwards puts 15,000 and 0,000 on one page, so both widths
    // are tested.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set SUBTRI = 0, PERCDES = 0, IPIPER = 0 where ITEM = 1"));
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 0);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QList<PdfWord> words = pdfWords(r.pdfPath);
    QVERIFY(!words.isEmpty());
    // Searched as a list, so a value must match a complete word. One that wrapped in its cell
    // would arrive as two words and not be found.
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    // Each value of the item table is one word: none wraps inside its cell.
    for (const QString& v : QStringList{"120", "1.234,56", "10,00", "0,00", "15,000", "0,000", "1.049,38", "12.592,56", "10+5", "Vl.Tot"})
        QVERIFY2(texts.contains(v), qPrintable(v + u'\n' + texts.join(u' ')));
    // Two-word labels of the title read on one line.
    for (const auto& [first, second] : {std::pair{"Nr", "Repr.:"}, std::pair{"Cnpj", "Red.:"}}) {
        // The two words must follow each other in the word list and their tops must differ by less
        // than one point. A label that broke over two lines has the words in sequence but not at
        // one height.
        bool oneLine = false;
        for (int i = 0; i + 1 < words.size(); ++i)
            oneLine = oneLine || (words[i].text == QLatin1String(first) && words[i + 1].text == QLatin1String(second) &&
                                  qAbs(words[i].box.top() - words[i + 1].box.top()) < 1);
        QVERIFY2(oneLine, second);
    }
    // Inside the printable width (10 mm margins) and never over one another.
    const double pageWidth = 595.28, margin = 10 * 72 / 25.4;
    // In points: A4 is 595.28 wide and 10 mm are 28.35, so with half a point of slack a word must
    // lie between 27.85 and 567.43.
    for (const PdfWord& w : words)
        QVERIFY2(w.box.right() <= pageWidth - margin + 0.5 && w.box.left() >= margin - 0.5, qPrintable(w.text));
    for (int i = 0; i < words.size(); ++i)
        for (int j = i + 1; j < words.size(); ++j) {
            // Each box is drawn in by 0.3 on its four sides, so neighbours that merely touch, or
            // overlap by less than 0.6, do not count as printed over one another. Starting j at i
            // + 1 takes each pair once.
            const QRectF a = words[i].box.adjusted(0.3, 0.3, -0.3, -0.3), b = words[j].box.adjusted(0.3, 0.3, -0.3, -0.3);
            QVERIFY2(!a.intersects(b), qPrintable(words[i].text + QStringLiteral(" / ") + words[j].text));
        }
    QVERIFY(rec.texts().isEmpty());

    // No rule of the title runs through a label or a value.
    const report::Template t = report::loadTemplate(PrintRequest::templatePath(tipEnd == 0 ? QStringLiteral("frxReport1") : QStringLiteral("frxReport2")));
    for (const report::Band& band : t.bands)
        for (const auto& line : band.objects()) {
            // Rules are the lines of height 0. Upright and slanting lines are passed over, as the
            // test below needs a single height for the whole line.
            if (line->kind() != report::ReportObject::Kind::Line || line->geometry().height() != 0)
                continue;
            const QRectF rule = line->geometry();
            for (const auto& o : band.objects()) {
                if (o->kind() != report::ReportObject::Kind::Text || !o->isVisible())
                    continue;
                const QRectF box = o->geometry();
                // A fifth of the box at the top and at the bottom is left free, so a rule along
                // the edge of a text is accepted. For a box of height 20 that begins at 100, a
                // rule between 104 and 116 fails if it also overlaps the box sideways. Rules and
                // texts are compared within one band.
                const double inset = box.height() / 5;
                const bool across = rule.top() > box.top() + inset && rule.top() < box.bottom() - inset &&
                                    rule.left() < box.right() && rule.right() > box.left();
                QVERIFY2(!across, qPrintable(o->name()));
            }
        }
}

// The class carries Q_OBJECT and is defined in a .cpp, so the moc output has to be included in
// this same source, after the class, or its meta-object code would be missing at link time.
KQ_REGISTER_TEST(TestOrderLayouts, "test_order_layouts");
#include "test_order_layouts.moc"
