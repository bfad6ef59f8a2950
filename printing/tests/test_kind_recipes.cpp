// The twins' recipes, a row per kind and layout: the entry's dispatch to a template and a fill
// routine, the report steps each runs with the kind's arguments, and the overlays they open
// (their paper, labels and every object a step addresses). The claim's rows are its layouts
// derived from the order's (1 and 9 to 20); the quote's are every layout it has.
#include "layout_fixture.h"
#include "twin_print_kinds.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace printtest::twins;

namespace {

bool claimWideLayout(int layout)
{
    return layout == 1 || (layout >= 9 && layout <= 20);
}

// The quote's own arguments. P3 stands for the report's net-value step: the wording alone on
// 4-9, the columns on 11. Only ".." falls back on the quote's reference (and "." on report 29),
// and so does a table that cannot be read. A customer name is required everywhere; on 15 the
// number must also differ from the customer's code text.
void checkQuoteArgs(const Recipe& r)
{
    for (const RecipeStep& s : r.prePrint) {
        if (s.id == u"P3")
            QCOMPARE(s.args.value(QStringLiteral("form")).toString() == u"wording", r.templateName != u"frxReport11");
        if (s.id == u"P2") {
            QCOMPARE(s.args.value(QStringLiteral("dotFallsBack")).toBool(), r.templateName == u"frxReport29");
            QVERIFY(s.args.value(QStringLiteral("nullFallsBack")).toBool());
        }
    }
    const RecipeStep* line = printtest::stepNamed(r.steps, "S7");
    QVERIFY(line->args.value(QStringLiteral("nameRequired")).toBool());
    QCOMPARE(line->args.value(QStringLiteral("distinctFromCode")).toBool(), r.layout == 15);
    for (const char* id : {"S9", "S11"})
        if (const RecipeStep* s = printtest::stepNamed(r.steps, id))
            QCOMPARE(s->args.value(QStringLiteral("nullName")).toString(), QStringLiteral(".."));
}

// The claim's own arguments: the size grids of the page header (ten columns on 10, eight on 11
// and 12, twelve on 15, thirteen on 16), the price table (the claim's reference alone on 14, the
// company's table first elsewhere), layout 18's items by class and description whatever the
// options, and a class without a row printing an empty name, as the order's.
void checkClaimArgs(const Recipe& r)
{
    if (const RecipeStep* s12 = printtest::stepNamed(r.steps, "S12")) {
        const QHash<int, int> columns{{10, 10}, {11, 8}, {12, 8}, {15, 12}, {16, 13}};
        QCOMPARE(s12->args.value(QStringLiteral("columns")).toInt(), columns.value(r.layout));
        QCOMPARE(s12->args.value(QStringLiteral("rows")).toInt(), 6);
    }
    if (const RecipeStep* p2 = printtest::stepNamed(r.prePrint, "P2")) {
        QCOMPARE(p2->args.contains(QStringLiteral("first")), r.layout == 14);
        QCOMPARE(p2->args.value(QStringLiteral("first"), QStringLiteral("TABPREVIG")).toString(),
                 r.layout == 14 ? QString() : QStringLiteral("TABPREVIG"));
    }
    QCOMPARE(r.itemOrder, r.layout == 18 ? QStringLiteral("CLASSE, DESCRICAO") : QString());
    if (const RecipeStep* p8 = printtest::stepNamed(r.prePrint, "P8"))
        QVERIFY(!p8->args.value(QStringLiteral("missingNotFound")).toBool());
}

// The quote's captions: the two numbers under the caption keep the order set's names
// everywhere; on report 19 the company's PedRep chooses between the quote number and the block's.
void checkQuoteLabels(report::Report& rep, const Recipe& r)
{
    const RecipeStep* numbers = printtest::stepNamed(r.steps, "S10");
    const QStringList fields = r.templateName == u"frxReport19" ? QStringList{"PEDIDO", "PEDIDOREP"} : QStringList{"PEDIDO", "PEDSEQREP"};
    const QStringList named = numbers ? fillsteps::objectsOf(*numbers) : QStringList{"Memo26", "Memo27"};
    QCOMPARE(named.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(rep.text(named[i]).field(), fields[i]);
    QCOMPARE(rep.text(QStringLiteral("Memo25")).text(), printtest::quoteCaption(r.templateName));
}

// The claim's number, date and seller captions as its templates name them, and nothing of an
// order's caption left.
void checkClaimLabels(report::Report& rep, const Recipe& r)
{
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
    QCOMPARE(rep.text(QStringLiteral("Memo25")).text(), captions.value(r.templateName).first);
    QCOMPARE(rep.text(QStringLiteral("Memo16")).text(), captions.value(r.templateName).second);
    if (sellers.contains(r.templateName))
        QCOMPARE(rep.text(QStringLiteral("TitNomVen")).text(), sellers.value(r.templateName));
    for (const char* order : {"Ped.:", "Dt.Ped.", "Orçamento:"})
        QVERIFY2(rep.text(QStringLiteral("Memo25")).text() != QLatin1String(order), order);
}

} // namespace

class TestKindRecipes : public QObject {
    Q_OBJECT
private slots:
    void dispatchTable_data();
    void dispatchTable();
    void overlaysHoldWhatTheStepsName_data();
    void overlaysHoldWhatTheStepsName();
};

void TestKindRecipes::dispatchTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("report"); // empty: no recipe
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("prePrint");
    QTest::addColumn<bool>("extend");  // the customer line's extension
    QTest::addColumn<bool>("guarded"); // ... run only where the routine checks for one
    int kind = Quote;
    // The customer line by the kind's routines: the quote never extends it on 0 and 3 and
    // guards it on 2, 4, 5 and 14 to 20; the claim never extends it on 15 and guards it on 14
    // and 16 to 20.
    const auto row = [&kind](int layout, int variant, const char* report, const char* fill, const QStringList& steps,
                             const QStringList& prePrint) {
        const bool extend = kind == Quote ? layout != 0 && layout != 3 : layout != 15;
        const bool guarded = kind == Quote ? layout == 2 || layout == 4 || layout == 5 || layout >= 14 : layout >= 14 && layout != 15;
        QTest::addRow("%s %d/%d", kindName(kind), layout, variant)
            << kind << layout << variant << QString::fromLatin1(report) << QString::fromLatin1(fill) << steps << prePrint << extend
            << guarded;
    };
    const auto none = [&kind](std::initializer_list<int> layouts, int variant) {
        for (const int l : layouts)
            QTest::addRow("%s %d/%d", kindName(kind), l, variant)
                << kind << l << variant << QString() << QString() << QStringList() << QStringList() << false << false;
    };
    {
        const QStringList sizeGrid{"S4", "S5", "S6", "S7", "S8", "S9", "S11", "S10", "S12"};
        const QStringList plain{"S1", "S2", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"};
        const QStringList ipi{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10", "S11"};
        const QStringList simple{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10"};
        const QStringList frame{"P1", "P2"}, wording{"P1", "P2", "P3", "P4"}, description{"P1", "P2", "P4"};
        row(0, 0, "frxReport1", "FillSizeColourGrid", QStringList{"S3"} + sizeGrid, frame);
        row(0, 1, "frxReport2", "FillSizeColourGridOneAddress", sizeGrid, frame);
        row(2, 0, "frxReport5", "FillPlainItems", plain, wording);
        row(2, 1, "frxReport4", "FillPlainItemsOneAddress", plain, wording);
        row(3, 0, "frxReport3", "FillSizeColourGridLandscape", sizeGrid, frame);
        row(3, 2, "frxReport3", "FillSizeColourGridLandscape", sizeGrid, frame);
        row(4, 1, "frxReport8", "FillIpiNoSt", ipi, wording);
        row(4, 6, "frxReport8", "FillIpiNoSt", ipi, wording);
        row(5, 0, "frxReport7", "FillNoItemDiscount", plain, wording);
        row(5, 1, "frxReport6", "FillNoItemDiscountOneAddress", plain, wording);
        row(6, 0, "frxReport9", "FillSimple", simple, wording);
        row(6, 2, "frxReport9", "FillSimple", simple, wording);
        row(7, 0, "frxReport10", "FillHiddenDiscounts", plain, description);
        row(7, 1, "frxReport11", "FillHiddenDiscountsOneAddress", plain, wording);
        row(8, 0, "frxReport13", "FillSimpleHiddenDiscounts", {"S1", "S2", "S4", "S5", "S6", "S10", "S7", "S8", "S9"}, description);
        row(8, 1, "frxReport12", "FillSimpleHiddenDiscountsOneAddress", {"S1", "S2", "S4", "S5", "S6", "S7", "S10", "S8", "S9"},
            description);
        // The parties, identity and totals blocks in their standard order.
        const QStringList standard{"S4", "S5", "S6", "S7", "S8", "S9", "S11", "S10"};
        const QStringList grid = standard + QStringList{"S12"};
        const QStringList picture{"P1", "P2", "P6"};
        row(1, 0, "frxReport21", "FillCodeQuantity3Col", QStringList{"S2"} + standard, frame);
        row(1, 1, "frxReport22", "FillCodeQuantity3ColOneAddress", QStringList{"S2"} + standard, frame);
        row(9, 0, "frxReport19", "FillLayout9Items", {"S2", "S6", "S10", "S7", "S8", "S9"}, {"P1", "P4"});
        row(9, 1, "frxReport18", "FillSizeGrid10Picture", grid, picture);
        row(10, 0, "frxReport15", "FillSizeGrid10NoDiscount", grid, frame);
        row(10, 1, "frxReport14", "FillSizeGrid10NoDiscountOneAddress", grid, frame);
        row(11, 0, "frxReport16", "FillSizeGrid8", grid, frame);
        row(11, 1, "frxReport17", "FillSizeGrid8OneAddress", grid, frame);
        row(12, 0, "frxReport20", "FillFootwearGrid8", QStringList{"S2"} + grid, frame);
        row(13, 1, "frxReport23", "FillPlainItemsLandscape", {"S2", "S6", "S7", "S8", "S9", "S11"}, frame);
        row(14, 0, "frxReport24", "FillLandscapePicture", QStringList{"S1", "S2"} + standard, {"P1", "P5", "P2", "P6"});
        row(15, 0, "frxReport25", "FillSizeGrid12NoTax", grid, frame);
        row(16, 1, "frxReport26", "FillSizeGrid13Picture", grid, picture);
        row(17, 0, "frxReport28", "FillSizeGrid15Picture", {"S7", "S9", "S11", "S10"}, {"P1", "P7", "P6"});
        row(18, 1, "frxReport29", "FillByClass", QStringList{"S1", "S2"} + standard, {"P1", "P2", "P4", "P5", "P8"});
        row(19, 0, "frxReport30", "FillIpiNoStPicture", {"S4", "S7", "S8", "S9", "S11", "S10"}, {"P1", "P6"});
        row(20, 1, "frxReport31", "FillSizeGrid15", {"S7", "S9", "S11", "S10"}, {"P1", "P7"});
        // Two templates: a variant other than 0 and 1 has none; beyond the chooser's layouts
        // nothing prints.
        none({0, 1, 2, 5, 7, 8, 9, 10, 11}, 2);
        none({21, 200, 999}, 0);
    }
    kind = Warranty;
    {
        const QStringList standard{"S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"};
        const QStringList grid = standard + QStringList{"S12"};
        const QStringList items{"S2", "S6", "S10", "S7", "S8", "S9"}, itemsPre{"P1", "P4"};
        row(1, 0, "frxReport21", "FillCodeQuantity3Col", QStringList{"S2"} + standard, {});
        row(1, 1, "frxReport22", "FillCodeQuantity3ColOneAddress", QStringList{"S2"} + standard, {});
        row(9, 0, "frxReport19", "FillLayout9Items", items, itemsPre);
        row(9, 1, "frxReport18", "FillLayout9ItemsOneAddress", items, itemsPre);
        row(10, 0, "frxReport15", "FillSizeGrid10NoDiscount", grid, {});
        row(10, 1, "frxReport14", "FillSizeGrid10NoDiscountOneAddress", grid, {});
        row(11, 0, "frxReport16", "FillSizeGrid8", grid, {});
        row(11, 1, "frxReport17", "FillSizeGrid8OneAddress", grid, {});
        row(12, 2, "frxReport20", "FillFootwearGrid8", QStringList{"S2"} + grid, {});
        row(13, 1, "frxReport23", "FillPlainItemsLandscape", {"S2", "S6", "S7", "S8", "S9", "S11"}, {});
        row(14, 0, "frxReport24", "FillLandscapePicture", QStringList{"S1", "S2"} + standard, {"P5", "P2", "P6"});
        row(15, 0, "frxReport25", "FillSizeGrid12NoTax", grid, {});
        row(16, 1, "frxReport26", "FillSizeGrid13Picture", grid, {"P2", "P6"});
        row(17, 0, "frxReport28", "FillSizeGrid15Picture", {"S7", "S9", "S10", "S11"}, {"P7", "P6"});
        row(18, 1, "frxReport29", "FillByClass", QStringList{"S1", "S2"} + standard, {"P1", "P8"});
        row(19, 0, "frxReport30", "FillIpiNoStPicture", {"S4", "S7", "S8", "S9", "S10", "S11"}, {"P1", "P6"});
        row(20, 6, "frxReport31", "FillSizeGrid15", {"S7", "S9", "S10", "S11"}, {"P1", "P7"});
        // there is no report 27 or layout 21
        none({1, 9, 10, 11}, 2);
        none({21, 200}, 0);
    }
}

void TestKindRecipes::dispatchTable()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, variant);
    QFETCH(QString, report);
    QFETCH(QString, fill);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, prePrint);
    QFETCH(bool, extend);
    QFETCH(bool, guarded);
    const Recipe* r = printtest::dispatchedRecipe(printed(kind).print().name, layout, variant, report, fill);
    if (!r)
        return;
    QCOMPARE(printtest::recipeStepIds(r->steps), steps);
    QCOMPARE(printtest::recipeStepIds(r->prePrint), prePrint);
    const RecipeStep* line = printtest::stepNamed(r->steps, "S7");
    QVERIFY(line);
    QCOMPARE(line->args.value(QStringLiteral("extend"), true).toBool(), extend);
    QCOMPARE(line->args.value(QStringLiteral("extensionGuarded")).toBool(), guarded);
    if (kind == Quote)
        checkQuoteArgs(*r);
    else
        checkClaimArgs(*r);
}

void TestKindRecipes::overlaysHoldWhatTheStepsName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("folder");    // where the kind's own templates are
    QTest::addColumn<int>("templates");     // distinct templates of the rows' recipes
    QTest::addColumn<int>("recipes");
    QTest::newRow("quote") << int(Quote) << "/quotes/" << 30 << 30;
    QTest::newRow("warranty") << int(Warranty) << "/warranty/" << 17 << 17;
}

void TestKindRecipes::overlaysHoldWhatTheStepsName()
{
    QFETCH(int, kind);
    QFETCH(QString, folder);
    QFETCH(int, templates);
    QFETCH(int, recipes);
    const DocKind& print = printed(kind).print();
    // The quote's header-text form finds neither object in these templates, as written for them.
    const QHash<QString, QStringList> absent =
        kind == Quote ? QHash<QString, QStringList>{{"frxReport6", {"Cabecalho"}},
                                                    {"frxReport7", {"Cabecalho"}},
                                                    {"frxReport10", {"Item", "Cabecalho"}},
                                                    {"frxReport11", {"Item", "Cabecalho"}}}
                      : QHash<QString, QStringList>{};
    QSet<QString> seen;
    int read = 0;
    for (const Recipe& r : printkind::recipes()) {
        if (r.kind != print.name || (kind == Warranty && !claimWideLayout(r.layout)))
            continue;
        ++read;
        seen << r.templateName;
        // Every template of the kind's own folder, never the order's of the same name.
        const QString path = PrintRequest::templatePath(print, r.templateName);
        QVERIFY2(path.contains(folder), qPrintable(r.templateName + u' ' + path));
        QVERIFY2(QFileInfo::exists(path), qPrintable(r.templateName));
        std::optional<report::Report> rep;
        try {
            rep.emplace(PrintRequest::openTemplate(print, r.templateName));
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(rep->layout().name, r.templateName);
        QCOMPARE(rep->layout().page.paperMm, printtest::layoutPaper(r.layout));
        for (const QVector<RecipeStep>* list : {&r.steps, &r.prePrint})
            for (const RecipeStep& s : *list)
                for (const QString& name : fillsteps::objectsOf(s)) {
                    const bool expected = !absent.value(r.templateName).contains(name);
                    QVERIFY2((rep->find(name) != nullptr) == expected, qPrintable(r.templateName + u' ' + s.id + u' ' + name));
                }
        if (kind == Quote)
            checkQuoteLabels(*rep, r);
        else
            checkClaimLabels(*rep, r);
    }
    QCOMPARE(read, recipes);
    QCOMPARE(seen.size(), templates);
    QVERIFY(!seen.contains(QStringLiteral("frxReport27")));
}

KQ_REGISTER_TEST(TestKindRecipes, "test_kind_recipes");
#include "test_kind_recipes.moc"
