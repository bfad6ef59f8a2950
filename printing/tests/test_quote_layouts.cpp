// The quote kind's recipes against the entry's dispatch and the report steps, the overlays
// they name and their title lines (every layout to PDF: test_kind_wide_layouts).
#include "layout_fixture.h"
#include "quote_fixture.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>


class TestQuoteLayouts : public QObject {
    Q_OBJECT
private slots:
    void dispatchTable_data();
    void dispatchTable();
    void overlaysHoldWhatTheStepsName();
    void overlaysNameTheirOrderBase();
    void titleLinesAsWritten_data();
    void titleLinesAsWritten();
};

void TestQuoteLayouts::dispatchTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("prePrint");
    const QStringList sizeGrid{"S4", "S5", "S6", "S7", "S8", "S9", "S11", "S10", "S12"};
    const QStringList plain{"S1", "S2", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"};
    const QStringList frame{"P1", "P2"}, wording{"P1", "P2", "P3", "P4"}, description{"P1", "P2", "P4"};
    QTest::newRow("0/0") << 0 << 0 << "frxReport1" << "FillSizeColourGrid" << (QStringList{"S3"} + sizeGrid) << frame;
    QTest::newRow("0/1") << 0 << 1 << "frxReport2" << "FillSizeColourGridOneAddress" << sizeGrid << frame;
    QTest::newRow("2/0") << 2 << 0 << "frxReport5" << "FillPlainItems" << plain << wording;
    QTest::newRow("2/1") << 2 << 1 << "frxReport4" << "FillPlainItemsOneAddress" << plain << wording;
    QTest::newRow("3/0") << 3 << 0 << "frxReport3" << "FillSizeColourGridLandscape" << sizeGrid << frame;
    QTest::newRow("3/2") << 3 << 2 << "frxReport3" << "FillSizeColourGridLandscape" << sizeGrid << frame;
    QTest::newRow("4/1") << 4 << 1 << "frxReport8" << "FillIpiNoSt" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10", "S11"}
                         << wording;
    QTest::newRow("4/6") << 4 << 6 << "frxReport8" << "FillIpiNoSt" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10", "S11"}
                         << wording;
    QTest::newRow("5/0") << 5 << 0 << "frxReport7" << "FillNoItemDiscount" << plain << wording;
    QTest::newRow("5/1") << 5 << 1 << "frxReport6" << "FillNoItemDiscountOneAddress" << plain << wording;
    QTest::newRow("6/0") << 6 << 0 << "frxReport9" << "FillSimple" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10"} << wording;
    QTest::newRow("6/2") << 6 << 2 << "frxReport9" << "FillSimple" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10"} << wording;
    QTest::newRow("7/0") << 7 << 0 << "frxReport10" << "FillHiddenDiscounts" << plain << description;
    QTest::newRow("7/1") << 7 << 1 << "frxReport11" << "FillHiddenDiscountsOneAddress" << plain << wording;
    QTest::newRow("8/0") << 8 << 0 << "frxReport13" << "FillSimpleHiddenDiscounts"
                         << QStringList{"S1", "S2", "S4", "S5", "S6", "S10", "S7", "S8", "S9"} << description;
    QTest::newRow("8/1") << 8 << 1 << "frxReport12" << "FillSimpleHiddenDiscountsOneAddress"
                         << QStringList{"S1", "S2", "S4", "S5", "S6", "S7", "S10", "S8", "S9"} << description;
    // The parties, identity and totals blocks in their standard order.
    const QStringList standard{"S4", "S5", "S6", "S7", "S8", "S9", "S11", "S10"};
    const QStringList grid = standard + QStringList{"S12"};
    const QStringList picture{"P1", "P2", "P6"};
    QTest::newRow("1/0") << 1 << 0 << "frxReport21" << "FillCodeQuantity3Col" << (QStringList{"S2"} + standard) << frame;
    QTest::newRow("1/1") << 1 << 1 << "frxReport22" << "FillCodeQuantity3ColOneAddress" << (QStringList{"S2"} + standard) << frame;
    QTest::newRow("9/0") << 9 << 0 << "frxReport19" << "FillLayout9Items" << QStringList{"S2", "S6", "S10", "S7", "S8", "S9"}
                         << QStringList{"P1", "P4"};
    QTest::newRow("9/1") << 9 << 1 << "frxReport18" << "FillSizeGrid10Picture" << grid << picture;
    QTest::newRow("10/0") << 10 << 0 << "frxReport15" << "FillSizeGrid10NoDiscount" << grid << frame;
    QTest::newRow("10/1") << 10 << 1 << "frxReport14" << "FillSizeGrid10NoDiscountOneAddress" << grid << frame;
    QTest::newRow("11/0") << 11 << 0 << "frxReport16" << "FillSizeGrid8" << grid << frame;
    QTest::newRow("11/1") << 11 << 1 << "frxReport17" << "FillSizeGrid8OneAddress" << grid << frame;
    QTest::newRow("12/0") << 12 << 0 << "frxReport20" << "FillFootwearGrid8" << (QStringList{"S2"} + grid) << frame;
    QTest::newRow("13/1") << 13 << 1 << "frxReport23" << "FillPlainItemsLandscape" << QStringList{"S2", "S6", "S7", "S8", "S9", "S11"}
                          << frame;
    QTest::newRow("14/0") << 14 << 0 << "frxReport24" << "FillLandscapePicture" << (QStringList{"S1", "S2"} + standard)
                          << QStringList{"P1", "P5", "P2", "P6"};
    QTest::newRow("15/0") << 15 << 0 << "frxReport25" << "FillSizeGrid12NoTax" << grid << frame;
    QTest::newRow("16/1") << 16 << 1 << "frxReport26" << "FillSizeGrid13Picture" << grid << picture;
    QTest::newRow("17/0") << 17 << 0 << "frxReport28" << "FillSizeGrid15Picture" << QStringList{"S7", "S9", "S11", "S10"}
                          << QStringList{"P1", "P7", "P6"};
    QTest::newRow("18/1") << 18 << 1 << "frxReport29" << "FillByClass" << (QStringList{"S1", "S2"} + standard)
                          << QStringList{"P1", "P2", "P4", "P5", "P8"};
    QTest::newRow("19/0") << 19 << 0 << "frxReport30" << "FillIpiNoStPicture" << QStringList{"S4", "S7", "S8", "S9", "S11", "S10"}
                          << QStringList{"P1", "P6"};
    QTest::newRow("20/1") << 20 << 1 << "frxReport31" << "FillSizeGrid15" << QStringList{"S7", "S9", "S11", "S10"} << QStringList{"P1", "P7"};
    // Two templates: a variant other than 0 and 1 has none.
    for (const int l : {0, 1, 2, 5, 7, 8, 9, 10, 11})
        QTest::addRow("%d/2", l) << l << 2 << QString() << QString() << QStringList() << QStringList();
    // Beyond the chooser's layouts nothing prints.
    for (const int l : {21, 200, 999})
        QTest::addRow("%d/0", l) << l << 0 << QString() << QString() << QStringList() << QStringList();
}

void TestQuoteLayouts::dispatchTable()
{
    QFETCH(int, layout);
    QFETCH(int, variant);
    QFETCH(QString, report);
    QFETCH(QString, fill);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, prePrint);
    const DocKind& kind = printkind::quote();
    const Recipe* r = printkind::find(kind.name, layout, variant);
    if (report.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->templateName, report);
    QCOMPARE(r->fill, fill);
    QCOMPARE(printtest::recipeStepIds(r->steps), steps);
    for (const RecipeStep& s : r->steps)
        QVERIFY2(fillsteps::known(s.id), qPrintable(s.id));
    // P3 stands for the report's net-value step: the wording alone on 4-9, the columns on 11.
    QStringList pre = printtest::recipeStepIds(r->prePrint);
    QCOMPARE(pre, prePrint);
    for (const RecipeStep& s : r->prePrint)
        QVERIFY2(fillsteps::knownPrePrint(s.id), qPrintable(s.id));
    for (const RecipeStep& s : r->prePrint) {
        if (s.id == u"P3")
            QCOMPARE(s.args.value(QStringLiteral("form")).toString() == u"wording", report != u"frxReport11");
        // Only ".." falls back on the quote's reference (and "." on report 29), and so does a
        // table that cannot be read.
        if (s.id == u"P2") {
            QCOMPARE(s.args.value(QStringLiteral("dotFallsBack")).toBool(), report == u"frxReport29");
            QVERIFY(s.args.value(QStringLiteral("nullFallsBack")).toBool());
        }
    }
    // The customer line: a name is required everywhere; layouts 0 and 3 never extend it, the
    // routines 2, 4, 5 and 14 to 20 guard the extension, the others do not; on 15 the number
    // must also differ from the customer's code text.
    const RecipeStep* line = printtest::stepNamed(r->steps, "S7");
    QVERIFY(line);
    QVERIFY(line->args.value(QStringLiteral("nameRequired")).toBool());
    QCOMPARE(line->args.value(QStringLiteral("extend"), true).toBool(), layout != 0 && layout != 3);
    QCOMPARE(line->args.value(QStringLiteral("extensionGuarded")).toBool(), layout == 2 || layout == 4 || layout == 5 || layout >= 14);
    QCOMPARE(line->args.value(QStringLiteral("distinctFromCode")).toBool(), layout == 15);
    for (const char* id : {"S9", "S11"})
        if (const RecipeStep* s = printtest::stepNamed(r->steps, id))
            QCOMPARE(s->args.value(QStringLiteral("nullName")).toString(), QStringLiteral(".."));
}

void TestQuoteLayouts::overlaysHoldWhatTheStepsName()
{
    const DocKind& kind = printkind::quote();
    // The header-text form finds neither object in these templates, as written for them.
    const QHash<QString, QStringList> absent{{"frxReport6", {"Cabecalho"}},
                                             {"frxReport7", {"Cabecalho"}},
                                             {"frxReport10", {"Item", "Cabecalho"}},
                                             {"frxReport11", {"Item", "Cabecalho"}}};
    int recipes = 0;
    for (const Recipe& r : printkind::recipes()) {
        if (r.kind != kind.name)
            continue;
        ++recipes;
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
                for (const QString& name : fillsteps::objectsOf(s)) {
                    const bool expected = !absent.value(r.templateName).contains(name);
                    QVERIFY2((rep->find(name) != nullptr) == expected, qPrintable(r.templateName + u' ' + s.id + u' ' + name));
                }
        // The two numbers under the caption keep the order set's names everywhere; on report 19
        // the company's PedRep chooses between the quote number and the block's.
        const RecipeStep* numbers = printtest::stepNamed(r.steps, "S10");
        const QStringList fields = r.templateName == u"frxReport19" ? QStringList{"PEDIDO", "PEDIDOREP"} : QStringList{"PEDIDO", "PEDSEQREP"};
        const QStringList named = numbers ? fillsteps::objectsOf(*numbers) : QStringList{"Memo26", "Memo27"};
        QCOMPARE(named.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(rep->text(named[i]).field(), fields[i]);
        QCOMPARE(rep->text(QStringLiteral("Memo25")).text(), printtest::quoteCaption(r.templateName));
    }
    QCOMPARE(recipes, 30);
}

void TestQuoteLayouts::overlaysNameTheirOrderBase()
{
    // A quote template read without the order set as its base folder finds no base of its own.
    printkind::quote();
    const QString path = PrintRequest::templatePath(printkind::quote(), QStringLiteral("frxReport8"));
    QVERIFY(path.contains(QStringLiteral("/quotes/")));
    QVERIFY_THROWS_EXCEPTION(report::TemplateError, report::loadTemplate(path));
    // Through the kind, the order template of the same number is its base, with the quote's
    // labels on it; the order's own template is untouched.
    report::Report quote = PrintRequest::openTemplate(printkind::quote(), QStringLiteral("frxReport8"));
    report::Report order = PrintRequest::openTemplate(printkind::order(), QStringLiteral("frxReport8"));
    QCOMPARE(quote.text(QStringLiteral("Memo16")).text(), QStringLiteral("Dt.Orçam.:"));
    QCOMPARE(order.text(QStringLiteral("Memo16")).text(), QStringLiteral("Dt.Ped."));
    QVERIFY(quote.find(QStringLiteral("ItemCab")));
    // Bases and fragments still name files, never paths.
    const QByteArray escape = R"({"base": "../frxReport8.json", "name": "x"})";
    QVERIFY_THROWS_EXCEPTION(report::TemplateError, report::parseTemplate(escape, QStringLiteral(":/printing/quotes/x.json")));
}

void TestQuoteLayouts::titleLinesAsWritten_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("length");
    QTest::newRow("5") << 5
                       << "It.  Código         Descrição                                  Unid.       Qtd.  Vl.Bruto   Des.     Val.Liq.   Ipi      St.      Vl.Total"
                       << 138;
    QTest::newRow("6") << 6
                       << "It.  Código         Descrição                                                 Unid.       Qtd.    Vl.Bruto     Des.      Val.Liq.    Vl.Total"
                       << 141;
    QTest::newRow("7") << 7
                       << "It.  Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total"
                       << 141;
    QTest::newRow("8") << 8
                       << "It.  Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total"
                       << 141;
}

void TestQuoteLayouts::titleLinesAsWritten()
{
    QFETCH(int, layout);
    QFETCH(QString, with);
    QFETCH(int, length);
    QCOMPARE(with.size(), length);
    const QString without = QString(6, u' ') + with.mid(5);
    QCOMPARE(printkind::titleLine(layout, true), with);
    QCOMPARE(printkind::titleLine(layout, false), without);
    QCOMPARE(without.size(), length + 1);
    // The recipes carry them into the item-number step.
    for (const int variant : {0, 1}) {
        const Recipe* r = printkind::find(printkind::quote().name, layout, variant);
        QVERIFY(r);
        const RecipeStep* s1 = printtest::stepNamed(r->steps, "S1");
        QVERIFY(s1 && s1->guarded);
        QCOMPARE(s1->args.value(QStringLiteral("with")).toString(), with);
        QCOMPARE(s1->args.value(QStringLiteral("without")).toString(), without);
        QCOMPARE(s1->args.value(QStringLiteral("heading")).toString(), QStringLiteral("Cabecalho"));
    }
}

KQ_REGISTER_TEST(TestQuoteLayouts, "test_quote_layouts");
#include "test_quote_layouts.moc"
