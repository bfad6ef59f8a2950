// The claim's recipes of layouts 1 and 9 to 20 derived from the order's, against the entry's
// dispatch and the steps each routine runs, and the overlays they name: their base, paper,
// labels and every object a step addresses.
#include "layout_fixture.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "printing/warranty/warranty_print_kind.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {

const DocKind& wideKind()
{
    return printkind::warranty();
}

bool wideLayout(int layout)
{
    return layout == 1 || (layout >= 9 && layout <= 20);
}

} // namespace

class TestWarrantyWideRecipes : public QObject {
    Q_OBJECT
private slots:
    void dispatchTable_data();
    void dispatchTable();
    void overlaysHoldWhatTheStepsName();
    void layout9PagesShareOneBuilder();
};

void TestWarrantyWideRecipes::dispatchTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("prePrint");
    const QStringList standard{"S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"};
    const QStringList grid = standard + QStringList{"S12"};
    const QStringList items{"S2", "S6", "S10", "S7", "S8", "S9"}, itemsPre{"P1", "P4"};
    QTest::newRow("1/0") << 1 << 0 << "frxReport21" << "FillCodeQuantity3Col" << (QStringList{"S2"} + standard) << QStringList();
    QTest::newRow("1/1") << 1 << 1 << "frxReport22" << "FillCodeQuantity3ColOneAddress" << (QStringList{"S2"} + standard) << QStringList();
    QTest::newRow("9/0") << 9 << 0 << "frxReport19" << "FillLayout9Items" << items << itemsPre;
    QTest::newRow("9/1") << 9 << 1 << "frxReport18" << "FillLayout9ItemsOneAddress" << items << itemsPre;
    QTest::newRow("10/0") << 10 << 0 << "frxReport15" << "FillSizeGrid10NoDiscount" << grid << QStringList();
    QTest::newRow("10/1") << 10 << 1 << "frxReport14" << "FillSizeGrid10NoDiscountOneAddress" << grid << QStringList();
    QTest::newRow("11/0") << 11 << 0 << "frxReport16" << "FillSizeGrid8" << grid << QStringList();
    QTest::newRow("11/1") << 11 << 1 << "frxReport17" << "FillSizeGrid8OneAddress" << grid << QStringList();
    QTest::newRow("12/2") << 12 << 2 << "frxReport20" << "FillFootwearGrid8" << (QStringList{"S2"} + grid) << QStringList();
    QTest::newRow("13/1") << 13 << 1 << "frxReport23" << "FillPlainItemsLandscape" << QStringList{"S2", "S6", "S7", "S8", "S9", "S11"}
                          << QStringList();
    QTest::newRow("14/0") << 14 << 0 << "frxReport24" << "FillLandscapePicture" << (QStringList{"S1", "S2"} + standard)
                          << QStringList{"P5", "P2", "P6"};
    QTest::newRow("15/0") << 15 << 0 << "frxReport25" << "FillSizeGrid12NoTax" << grid << QStringList();
    QTest::newRow("16/1") << 16 << 1 << "frxReport26" << "FillSizeGrid13Picture" << grid << QStringList{"P2", "P6"};
    QTest::newRow("17/0") << 17 << 0 << "frxReport28" << "FillSizeGrid15Picture" << QStringList{"S7", "S9", "S10", "S11"}
                          << QStringList{"P7", "P6"};
    QTest::newRow("18/1") << 18 << 1 << "frxReport29" << "FillByClass" << (QStringList{"S1", "S2"} + standard) << QStringList{"P1", "P8"};
    QTest::newRow("19/0") << 19 << 0 << "frxReport30" << "FillIpiNoStPicture" << QStringList{"S4", "S7", "S8", "S9", "S10", "S11"}
                          << QStringList{"P1", "P6"};
    QTest::newRow("20/6") << 20 << 6 << "frxReport31" << "FillSizeGrid15" << QStringList{"S7", "S9", "S10", "S11"} << QStringList{"P1", "P7"};
    // Two templates: a variant other than 0 and 1 has none; there is no report 27 or layout 21.
    for (const int l : {1, 9, 10, 11})
        QTest::addRow("%d/2", l) << l << 2 << QString() << QString() << QStringList() << QStringList();
    for (const int l : {21, 200})
        QTest::addRow("%d/0", l) << l << 0 << QString() << QString() << QStringList() << QStringList();
}

void TestWarrantyWideRecipes::dispatchTable()
{
    QFETCH(int, layout);
    QFETCH(int, variant);
    QFETCH(QString, report);
    QFETCH(QString, fill);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, prePrint);
    const Recipe* r = printkind::find(wideKind().name, layout, variant);
    if (report.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->templateName, report);
    QCOMPARE(r->fill, fill);
    QCOMPARE(printtest::recipeStepIds(r->steps), steps);
    QCOMPARE(printtest::recipeStepIds(r->prePrint), prePrint);
    for (const RecipeStep& s : r->steps)
        QVERIFY2(fillsteps::known(s.id), qPrintable(s.id));
    for (const RecipeStep& s : r->prePrint)
        QVERIFY2(fillsteps::knownPrePrint(s.id), qPrintable(s.id));
    // The size grids of the page header: ten columns on 10, eight on 11 and 12, twelve on 15,
    // thirteen on 16.
    if (const RecipeStep* s12 = printtest::stepNamed(r->steps, "S12")) {
        const QHash<int, int> columns{{10, 10}, {11, 8}, {12, 8}, {15, 12}, {16, 13}};
        QCOMPARE(s12->args.value(QStringLiteral("columns")).toInt(), columns.value(layout));
        QCOMPARE(s12->args.value(QStringLiteral("rows")).toInt(), 6);
    }
    // The customer line: never extended on 15, the extension guarded on 14 and 16 to 20.
    const RecipeStep* line = printtest::stepNamed(r->steps, "S7");
    QVERIFY(line);
    QCOMPARE(line->args.value(QStringLiteral("extend"), true).toBool(), layout != 15);
    QCOMPARE(line->args.value(QStringLiteral("extensionGuarded")).toBool(), layout >= 14 && layout != 15);
    // The price table: the claim's reference alone on 14, the company's table first on 16.
    if (const RecipeStep* p2 = printtest::stepNamed(r->prePrint, "P2")) {
        QCOMPARE(p2->args.contains(QStringLiteral("first")), layout == 14);
        QCOMPARE(p2->args.value(QStringLiteral("first"), QStringLiteral("TABPREVIG")).toString(), layout == 14 ? QString() : QStringLiteral("TABPREVIG"));
    }
    // Layout 18 reads its items by class and description, whatever the options.
    QCOMPARE(r->itemOrder, layout == 18 ? QStringLiteral("CLASSE, DESCRICAO") : QString());
    // A class without a row prints an empty name, as the order's.
    if (const RecipeStep* p8 = printtest::stepNamed(r->prePrint, "P8"))
        QVERIFY(!p8->args.value(QStringLiteral("missingNotFound")).toBool());
}

void TestWarrantyWideRecipes::overlaysHoldWhatTheStepsName()
{
    const DocKind& kind = wideKind();
    // Number and date captions of each report, as the claim's templates name them.
    const QHash<QString, std::pair<QString, QString>> captions{
        {"frxReport14", {"Garantia:", "Dt.Gar.:"}},   {"frxReport15", {"Garantia:", "Dt.Garantia:"}},
        {"frxReport16", {"Garantia:", "Dt.Garantia:"}}, {"frxReport17", {"Garantia:", "Dt.Gar.:"}},
        {"frxReport18", {"Garantia:", "Data de Emissão:"}}, {"frxReport19", {"Garantia:", "Data de Emissão:"}},
        {"frxReport20", {"Garantia:", "Dt.Gar.:"}},   {"frxReport21", {"Garantia:", "Dt.Garantia:"}},
        {"frxReport22", {"Garantia:", "Dt.Gar.:"}},   {"frxReport23", {"Gar.:", "Dt.Gar."}},
        {"frxReport24", {"Garant.:", "Dt.Gar.:"}},    {"frxReport25", {"Gar.:", "Dt.Gar.:"}},
        {"frxReport26", {"Gar.:", "Dt.Gar.:"}},       {"frxReport28", {"Garantia:", "Dt.Gar.:"}},
        {"frxReport29", {"Gar.:", "Dt.Gar.:"}},       {"frxReport30", {"Gar.:", "Dt.Gar.:"}},
        {"frxReport31", {"Gar.:", "Dt.Gar.:"}}};
    const QHash<QString, QString> sellers{{"frxReport14", "Vendedor:"}, {"frxReport15", "Vend.:"}, {"frxReport16", "Vend.:"},
                                          {"frxReport17", "Vendedor:"}, {"frxReport20", "Vendedor:"}, {"frxReport21", "Vend.:"},
                                          {"frxReport22", "Vendedor:"}};
    QSet<QString> seen;
    for (const Recipe& r : printkind::recipes()) {
        if (r.kind != kind.name || !wideLayout(r.layout))
            continue;
        seen << r.templateName;
        // Every template of the kind's own folder, never the order's of the same name.
        QVERIFY2(PrintRequest::templatePath(kind, r.templateName).contains(QStringLiteral("/warranty/")), qPrintable(r.templateName));
        QVERIFY2(QFileInfo::exists(PrintRequest::templatePath(kind, r.templateName)), qPrintable(r.templateName));
        std::optional<report::Report> rep;
        try {
            rep.emplace(PrintRequest::openTemplate(kind, r.templateName));
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(rep->layout().name, r.templateName);
        QCOMPARE(rep->layout().page.paperMm, printtest::layoutPaper(r.layout));
        for (const QVector<RecipeStep>* list : {&r.steps, &r.prePrint})
            for (const RecipeStep& s : *list)
                for (const QString& name : fillsteps::objectsOf(s))
                    QVERIFY2(rep->find(name), qPrintable(r.templateName + u' ' + s.id + u' ' + name));
        QCOMPARE(rep->text(QStringLiteral("Memo25")).text(), captions.value(r.templateName).first);
        QCOMPARE(rep->text(QStringLiteral("Memo16")).text(), captions.value(r.templateName).second);
        if (sellers.contains(r.templateName))
            QCOMPARE(rep->text(QStringLiteral("TitNomVen")).text(), sellers.value(r.templateName));
        // Nothing of an order's caption is left.
        for (const char* order : {"Ped.:", "Dt.Ped.", "Orçamento:"})
            QVERIFY2(rep->text(QStringLiteral("Memo25")).text() != QLatin1String(order), order);
    }
    QCOMPARE(seen.size(), 17);
    QVERIFY(!seen.contains(QStringLiteral("frxReport27")));
}

void TestWarrantyWideRecipes::layout9PagesShareOneBuilder()
{
    // Both pages of layout 9 are report 19's line items; the one-address page drops the billing
    // and delivery sections and abbreviates the Suframa label.
    const Recipe* two = printkind::find(wideKind().name, 9, 0);
    const Recipe* one = printkind::find(wideKind().name, 9, 1);
    QVERIFY(two && one);
    QCOMPARE(printtest::recipeStepIds(one->steps), printtest::recipeStepIds(two->steps));
    for (int i = 0; i < one->steps.size(); ++i)
        QCOMPARE(one->steps[i].args, two->steps[i].args);
    report::Report page0 = PrintRequest::openTemplate(wideKind(), QStringLiteral("frxReport19"));
    report::Report page1 = PrintRequest::openTemplate(wideKind(), QStringLiteral("frxReport18"));
    for (const char* name : {"Memo56", "Memo128", "RuaCob", "RuaEnt", "CidEnt", "IeEnt"}) {
        QVERIFY2(page0.find(QLatin1String(name)), name);
        QVERIFY2(!page1.find(QLatin1String(name)), name);
    }
    QCOMPARE(page0.text(QStringLiteral("Memo93")).text(), QStringLiteral("Suframa:"));
    QCOMPARE(page1.text(QStringLiteral("Memo93")).text(), QStringLiteral("Sufr.:"));
    for (report::Report* page : {&page0, &page1}) {
        QCOMPARE(page->text(QStringLiteral("Memo5")).text(), QStringLiteral("Site:"));
        QVERIFY(!page->find(QStringLiteral("ImaFor")));
        QVERIFY(!page->find(QStringLiteral("A1")));
    }
    // The one-address title keeps the lines under the customer inside its band.
    const report::Band& title = page1.band(QStringLiteral("ReportTitle1"));
    for (const char* name : {"Memo82", "Memo94", "CodDesTra", "Memo99"}) {
        const report::ReportObject* o = page1.find(QLatin1String(name));
        QVERIFY2(o && o->geometry().bottom() <= title.height(), name);
    }
}

KQ_REGISTER_TEST(TestWarrantyWideRecipes, "test_warranty_wide_recipes");
#include "test_warranty_wide_recipes.moc"
