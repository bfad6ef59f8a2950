// Pre-print steps from the band hook, per item row: the product picture with its safe path
// and placeholder, the date label and the price table.
#include "print_fixture.h"
#include "data/shared_query_dataset.h"
#include "platform/core/app_paths.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"

#include <QtTest>

using printtest::seedOrder;

namespace {

// Both tests that call prepare() parse this same JSON, so the fixture has to keep the objects they
// address by name: ImaFor for the picture, Memo82 for the date label and TabRef for the price
// table. Rows reach it through the dataset bound as frxDBDataset2.
QByteArray pictureTemplate()
{
    QFile f(kqtest::sourcePath(QStringLiteral("printing/tests/fixtures/picture.json")));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Saves a solid square JPEG and creates its folder first, since QImage::save does not make missing
// directories. The side length identifies the picture later: JPEG is lossy, so a colour may not
// read back exactly, while the width does.
void writeImage(const QString& path, int size, Qt::GlobalColor c)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(c);
    QVERIFY(img.save(path, "JPG"));
}

} // namespace

// Qt Test runs each slot once per row of the _data slot that shares its name. The first two tests
// let prepare() fire the step from the before-print hook while rows pass. The last one hands band
// events to the step itself and needs no dataset.
class TestPrePrint : public QObject {
    Q_OBJECT
private slots:
    void productPicture_data();
    void productPicture();
    void dateLabelAndPriceTable_data();
    void dateLabelAndPriceTable();
    void valueColumnsByPositions36And37_data();
    void valueColumnsByPositions36And37();
};

void TestPrePrint::productPicture_data()
{
    QTest::addColumn<QString>("dirFig");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<int>("expected");  // picture width; 0 = empty frame
    // The Windows folder from REPRES has to lead to the Fotos folder under AppPaths::root(), where
    // the test writes P099.JPG. The code is in lower case here, so width 4 also shows that case is
    // ignored.
    QTest::newRow("file, found ignoring case") << "C:\\RepQuib\\Fotos" << "p099" << true << 4;
    QTest::newRow("no file: placeholder") << "C:\\RepQuib\\Fotos" << "SEMFOTO" << true << 8;
    QTest::newRow("neither: empty frame") << "C:\\RepQuib\\Fotos" << "SEMFOTO" << false << 0;
    // Joined to the folder without a check, this code would reach x.JPG in the root, which the
    // test writes 16 pixels wide. With no placeholder on disk the refused code must leave the
    // frame empty, so 0 tells a refusal from an escape.
    QTest::newRow("code leaving the folder") << "C:\\RepQuib\\Fotos" << "../x" << false << 0;
    // A folder that cannot be used gives the placeholder even for a product that has a picture, so
    // both item rows come out 8 wide here and with the empty folder below.
    QTest::newRow("folder ..") << ".." << "p099" << true << 8;
    QTest::newRow("empty folder") << "" << "p099" << true << 8;
    // The product's own file that cannot be read, after a good one: neither the placeholder
    // nor the row before's picture.
    QTest::newRow("corrupt file: empty frame") << "C:\\RepQuib\\Fotos" << "QUEBRADA" << true << 0;
}

void TestPrePrint::productPicture()
{
    QFETCH(QString, dirFig);
    QFETCH(QString, code);
    QFETCH(bool, placeholder);
    QFETCH(int, expected);
    TestDb db;
    seedOrder(db, 2);
    // DIRFIG is changed before QRep is opened below, so the row the step reads already holds the
    // folder under test.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set DIRFIG = :D"), {{"D", dirFig}});
    // Row 1 has the picture; row 2 the code under test.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set PRODUTO = 'P099' where ITEM = 1"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set PRODUTO = :C where ITEM = 2"), {{"C", code}});
    writeImage(AppPaths::root() + QStringLiteral("/Fotos/P099.JPG"), 4, Qt::red);
    writeImage(AppPaths::root() + QStringLiteral("/x.JPG"), 16, Qt::green);
    {
        // The file name is in lower case and the code QUEBRADA in capitals, so the file is found
        // first and only then fails to load as an image. That is the case where the placeholder
        // must stay out even though it exists.
        QFile broken(AppPaths::root() + QStringLiteral("/Fotos/quebrada.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray("\xFF\xD8\xFF\xE0 not a picture", 22));
    }
    // Only rows that ask for it get the fallback picture in the root folder; the rows that expect
    // an empty frame for lack of any picture depend on its absence.
    if (placeholder)
        writeImage(AppPaths::root() + QStringLiteral("/IMAIND.JPG"), 8, Qt::blue);

    TDMTab& dm = db.dm();
    dm.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = 7"));
    SharedQuery& items = dm.Q(QStringLiteral("QImpPed"));
    // Ordering by ITEM makes the first picture belong to P099 and the second to the code under
    // test; the checks on pics[0] and pics[1] rely on it.
    items.open(QStringLiteral("select * from IMPPED where PEDIDO = 1 order by ITEM"));
    SharedQueryDataset ds(items);
    report::Report r(report::parseTemplate(pictureTemplate(), QStringLiteral("foto.json")));
    r.setDataset(QStringLiteral("frxDBDataset2"), &ds);
    Recipe recipe;
    // The last figures follow the order used by the print entry: output 9, layout 18, address
    // variant 0, then order 1 of company 7. The default CompanyOptions is enough, as this test
    // sets no option position.
    const PrintContext ctx{dm, printkind::order(), printkind::orderProfile(), recipe, CompanyOptions(),
                           QStringLiteral("15"), false, 9, 18, 0, 1, 7};
    const QVector<RecipeStep> steps{RecipeStep{QStringLiteral("P6"), {{"picture", "ImaFor"}}, false}};
    // The lambda holds steps and ctx by reference, so both must stay alive until prepare()
    // returns, as must ds, which the report knows by pointer.
    r.setBeforePrint([&](report::PrintEvent& e) { fillsteps::prePrint(steps, ctx, e); });
    const report::PreparedReport p = r.prepare();
    // A prepared page mixes several kinds of item in one variant type. Keeping just the images
    // leaves one per item row, in printing order, and an empty frame still counts as one.
    std::vector<const report::ImageItem*> pics;
    for (const auto& it : p.pages[0].items)
        if (const auto* img = std::get_if<report::ImageItem>(&it)) pics.push_back(img);
    QCOMPARE(int(pics.size()), 2);
    // Row 1 acts as a control: a folder beginning with C gives its own picture, 4 wide, while ".."
    // and "" give the placeholder, 8 wide.
    QCOMPARE(pics[0]->image.width(), dirFig.startsWith(u'C') ? 4 : 8);
    if (expected == 0) {
        // Never the previous row's picture (another product's).
        QVERIFY(pics[1]->image.isNull());
        // An item without a picture still prints its box, with a line on each side, so the row
        // keeps its shape.
        QCOMPARE(pics[1]->frame.sides, int(report::Frame::All));
    } else {
        QCOMPARE(pics[1]->image.width(), expected);
    }
}

void TestPrePrint::dateLabelAndPriceTable_data()
{
    QTest::addColumn<QChar>("pos1");
    QTest::addColumn<QVariant>("tabPreVig");
    QTest::addColumn<bool>("dotFallsBack");
    QTest::addColumn<QVariant>("first");    // the company's column read first; invalid: the default
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("table");
    // An invalid QVariant means that the parameter is left out of the step altogether. It differs
    // from QVariant(""), which is valid and is passed on as an empty column name.
    const QVariant byDefault;
    QTest::newRow("table name") << QChar(u'0') << QVariant("TAB-2026") << false << byDefault << "Prv.Ent.:" << "TAB-2026";
    QTest::newRow("invoicing date") << QChar(u'1') << QVariant("TAB-2026") << false << byDefault << "Prv.Fat.:" << "TAB-2026";
    // Only '1' selects the invoicing label; another character such as 'S' reads like '0'.
    QTest::newRow("other character") << QChar(u'S') << QVariant("TAB-2026") << false << byDefault << "Prv.Ent.:" << "TAB-2026";
    // Two dots stand for "no table" and give way to the order's REFERENCIA. A single dot is
    // printed as it is unless the step carries dotFallsBack, as the next two rows show.
    QTest::newRow("dots: the order's") << QChar(u'0') << QVariant("..") << false << byDefault << "Prv.Ent.:" << "REF-77";
    QTest::newRow("dot stays") << QChar(u'0') << QVariant(".") << false << byDefault << "Prv.Ent.:" << ".";
    QTest::newRow("dot falls back") << QChar(u'0') << QVariant(".") << true << byDefault << "Prv.Ent.:" << "REF-77";
    // A typed null string is stored as SQL NULL. It prints nothing even with dotFallsBack on, so a
    // null is not treated like the dots and REF-77 does not appear.
    QTest::newRow("null: nothing") << QChar(u'0') << QVariant(QMetaType::fromType<QString>()) << true << byDefault << "Prv.Ent.:" << "";
    // No company column: the document's own reference, whatever the table in force.
    QTest::newRow("none first") << QChar(u'0') << QVariant("TAB-2026") << false << QVariant("") << "Prv.Ent.:" << "REF-77";
    // Another company column first, the table in force unread.
    QTest::newRow("another column first") << QChar(u'0') << QVariant("TAB-2026") << false << QVariant("NOMEFANTASIA") << "Prv.Ent.:"
                                          << "MALHAS SUL";
    QTest::newRow("a column the company lacks") << QChar(u'0') << QVariant("TAB-2026") << false << QVariant("SEMCOLUNA") << "Prv.Ent.:"
                                                << "REF-77";
}

void TestPrePrint::dateLabelAndPriceTable()
{
    QFETCH(QChar, pos1);
    QFETCH(QVariant, tabPreVig);
    QFETCH(bool, dotFallsBack);
    QFETCH(QVariant, first);
    QFETCH(QString, label);
    QFETCH(QString, table);
    TestDb db;
    seedOrder(db, 1);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TABPREVIG = :T"), {{"T", tabPreVig}});
    // This is the value the fallback rows expect. Both updates run before the queries are opened,
    // so the rows read by the step hold them.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set REFERENCIA = 'REF-77'"));
    TDMTab& dm = db.dm();
    printtest::positionOrder(db);
    dm.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = 7"));
    SharedQuery& items = dm.Q(QStringLiteral("QImpPed"));
    items.open(QStringLiteral("select * from IMPPED where PEDIDO = 1"));
    SharedQueryDataset ds(items);
    report::Report r(report::parseTemplate(pictureTemplate(), QStringLiteral("foto.json")));
    r.setDataset(QStringLiteral("frxDBDataset2"), &ds);
    // Option positions count from 1 and string indexes from 0, so position 1 is options[0]; the
    // other 69 positions stay '0'.
    QString options(70, u'0');
    options[0] = pos1;
    Recipe recipe;
    const PrintContext ctx{dm, printkind::order(), printkind::orderProfile(), recipe, CompanyOptions(options),
                           QStringLiteral("15"), false, 9, 6, 0, 1, 7};
    QVariantMap p2{{"table", "TabRef"}};
    if (dotFallsBack) p2.insert(QStringLiteral("dotFallsBack"), true);
    // Testing isValid() rather than emptiness lets the "none first" row through: its empty name
    // reaches the step and selects REF-77, while an absent key leaves TABPREVIG as the source.
    if (first.isValid()) p2.insert(QStringLiteral("first"), first);
    const QVector<RecipeStep> steps{RecipeStep{QStringLiteral("P1"), {{"label", "Memo82"}}, false},
                                    RecipeStep{QStringLiteral("P2"), p2, false}};
    r.setBeforePrint([&](report::PrintEvent& e) { fillsteps::prePrint(steps, ctx, e); });
    r.prepare();
    // The texts are read from the report's own objects after prepare(), which hold what the step
    // last set. With a single item row that is the row under test.
    QCOMPARE(r.text(QStringLiteral("Memo82")).text(), label);
    QCOMPARE(r.text(QStringLiteral("TabRef")).text(), table);
}

void TestPrePrint::valueColumnsByPositions36And37_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<bool>("gross");        // Memo35 and ValDig shown
    QTest::addColumn<QString>("grossTitle");
    QTest::addColumn<QString>("netTitle");
    QTest::addColumn<bool>("grossTotals");  // Memo51 and Memo58 shown
    QTest::addColumn<QString>("total");
    QTest::addColumn<double>("netLeft");    // PreUni
    // The two digits are positions 36 and 37. In frxReport10 position 36 switches the titles and
    // the total's label, and position 37 hides the gross column. The gross totals show only with
    // "00", and in the other three cases PreUni moves to 495.9.
    QTest::newRow("10 00") << "frxReport10" << "00" << true << "Vl.Bruto" << "Vl.Liq." << true << "Tot.  C /  Imp.:" << 576.39394;
    QTest::newRow("10 10") << "frxReport10" << "10" << true << "Vl.LIQ." << "Vl.BRUTO" << false << "TOT.BRUTO" << 495.9;
    QTest::newRow("10 01") << "frxReport10" << "01" << false << "Vl.Bruto" << "Vl.Liq." << false << "Tot.  C /  Imp.:" << 495.9;
    QTest::newRow("10 11") << "frxReport10" << "11" << false << "Vl.LIQ." << "Vl.BRUTO" << false << "TOT.BRUTO" << 495.9;
    // In frxReport11 position 36 also keeps the gross column when position 37 is set: "01" hides
    // it, "11" shows it. The gross totals follow position 37 alone. PreUni stands at 574.7
    // whenever position 36 is '1', whatever position 37 says.
    QTest::newRow("11 00") << "frxReport11" << "00" << true << "Vl.Bruto" << "Vl.Liq." << true << "Tot.  C /  Imp.:" << 576.39394;
    QTest::newRow("11 10") << "frxReport11" << "10" << true << "Vl.LIQ." << "Vl.BRT." << true << "TOT.BRUTO" << 574.7;
    QTest::newRow("11 01") << "frxReport11" << "01" << false << "Vl.Bruto" << "Vl.Liq." << false << "Tot.  C /  Imp.:" << 495.9;
    QTest::newRow("11 11") << "frxReport11" << "11" << true << "Vl.LIQ." << "Vl.BRT." << false << "TOT.BRUTO" << 574.7;
}

void TestPrePrint::valueColumnsByPositions36And37()
{
    QFETCH(QString, report);
    QFETCH(QString, positions);
    QFETCH(bool, gross);
    QFETCH(QString, grossTitle);
    QFETCH(QString, netTitle);
    QFETCH(bool, grossTotals);
    QFETCH(QString, total);
    QFETCH(double, netLeft);
    TestDb db;
    report::Report r = report::Report::fromFile(PrintRequest::templatePath(report));
    // The design's values, read before the step changes anything.
    const char* const watched[] = {"Memo35", "Memo38", "TotPed", "PreUni", "Memo51"};
    QStringList designTexts;
    QVector<double> designLefts;
    QVector<bool> designShown;
    for (const char* name : watched) {
        // The object is a reference into r, which the step is about to change, so its text, place
        // and visibility are put into lists now for the comparison at the end.
        const report::TextObject& o = r.text(QString::fromLatin1(name));
        designTexts << o.text();
        designLefts << o.left();
        designShown << o.isVisible();
    }
    QString options(70, u'0');
    options[35] = positions[0];
    options[36] = positions[1];
    Recipe recipe;
    const PrintContext ctx{db.dm(), printkind::order(), printkind::orderProfile(), recipe, CompanyOptions(options),
                           QStringLiteral("15"), false, 9, 7, 0, 1, 7};
    const QVector<RecipeStep> steps{RecipeStep{QStringLiteral("P3"), {{"report", report}}, false}};
    // Run as the hook does, before several bands: the result does not depend on how often.
    for (const char* band : {"ReportTitle1", "PageHeader1", "MasterData1", "MasterData1", "ReportSummary1"}) {
        // The same report receives five calls. A step that shifted a column by some amount per
        // call, instead of setting its place, would end five shifts away and miss netLeft.
        report::PrintEvent e{r, r.band(QString::fromLatin1(band)), 1, 1};
        fillsteps::prePrint(steps, ctx, e);
    }
    QCOMPARE(r.text(QStringLiteral("Memo35")).isVisible(), gross);
    QCOMPARE(r.text(QStringLiteral("ValDig")).isVisible(), gross);
    QCOMPARE(r.text(QStringLiteral("Memo35")).text(), grossTitle);
    QCOMPARE(r.text(QStringLiteral("Memo38")).text(), netTitle);
    QCOMPARE(r.text(QStringLiteral("Memo51")).isVisible(), grossTotals);
    QCOMPARE(r.text(QStringLiteral("Memo58")).isVisible(), grossTotals);
    QCOMPARE(r.text(QStringLiteral("TotPed")).text(), total);
    QVERIFY2(qAbs(r.text(QStringLiteral("PreUni")).left() - netLeft) < 0.001, qPrintable(QString::number(r.text(QStringLiteral("PreUni")).left())));
    // The ST title moves with its column.
    const double stTitle = r.text(report == u"frxReport10" ? QStringLiteral("Memo149") : QStringLiteral("Memo42")).left();
    const double st = r.text(QStringLiteral("Memo33")).left();
    // The title is a different object in each template, Memo149 in frxReport10 and Memo42 in
    // frxReport11. It need not share the exact left edge of Memo33, so a gap below 10 units
    // passes.
    QVERIFY(qAbs(stTitle - st) < 10);

    // A later print opens the template as it stands in the program, whatever this one changed.
    report::Report again = report::Report::fromFile(PrintRequest::templatePath(report));
    // The design lists were filled in the order of watched, so index i names the same object in
    // both. The comparison is exact because both reports load the same template and no step
    // touches this one.
    for (int i = 0; i < int(std::size(watched)); ++i) {
        const report::TextObject& o = again.text(QString::fromLatin1(watched[i]));
        QCOMPARE(o.text(), designTexts.at(i));
        QCOMPARE(o.left(), designLefts.at(i));
        QCOMPARE(o.isVisible(), designShown.at(i));
    }
}

KQ_REGISTER_TEST(TestPrePrint, "test_pre_print");
#include "test_pre_print.moc"
