// The recipe table against the entry's dispatch, the templates it names, and the PDFs of the
// line-item layouts 6 to 8 from one seeded order.
#include "print_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "registries/option_string.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::positionOrder;
using printtest::seedOrder;

class TestOrderLayouts : public QObject {
    Q_OBJECT
private slots:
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
};

void TestOrderLayouts::dispatchTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fill");
    QTest::newRow("0/0") << 0 << 0 << "frxReport1" << "FillSizeColourGrid";
    QTest::newRow("0/1") << 0 << 1 << "frxReport2" << "FillSizeColourGridOneAddress";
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
    QTest::newRow("layout 21") << 21 << 0 << "" << "";
    QTest::newRow("variant 2") << 6 << 2 << "" << "";
}

void TestOrderLayouts::dispatchTable()
{
    QFETCH(int, layout);
    QFETCH(int, variant);
    QFETCH(QString, report);
    QFETCH(QString, fill);
    const Recipe* r = printkind::find(QStringLiteral("order"), layout, variant);
    if (report.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->templateName, report);
    QCOMPARE(r->fill, fill);
    for (const RecipeStep& s : r->steps)
        QVERIFY2(fillsteps::known(s.id), qPrintable(s.id));
    for (const RecipeStep& s : r->prePrint)
        QVERIFY2(fillsteps::knownPrePrint(s.id) || s.id == u"P3", qPrintable(s.id));
    // Pre-print steps per report: P1 and P2 in all of these, P4 (with the complement) in 8-13.
    if (layout >= 6) {
        QStringList ids;
        for (const RecipeStep& s : r->prePrint) ids << s.id;
        QVERIFY(ids.contains(QStringLiteral("P1")) && ids.contains(QStringLiteral("P2")) && ids.contains(QStringLiteral("P4")));
    }
}

void TestOrderLayouts::templatesHoldWhatTheStepsName()
{
    int checked = 0;
    for (const Recipe& r : printkind::recipes()) {
        const QString path = PrintRequest::templatePath(r.templateName);
        if (!QFileInfo::exists(path))
            continue;
        report::Template t;
        try {
            t = report::loadTemplate(path);
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(t.name, r.templateName);
        QCOMPARE(t.page.paperMm, QSizeF(210, 297));
        for (const char* band : {"ReportTitle1", "PageHeader1", "MasterData1", "ReportSummary1", "PageFooter1"})
            QVERIFY2(t.findBand(QString::fromLatin1(band)), band);
        // The remarks are Memo64 in report 1, Memo41 elsewhere; report 1 and 2 print no Memo21.
        QVERIFY(t.findObject(QStringLiteral("Memo41")) || t.findObject(QStringLiteral("Memo64")));
        for (const char* name : {"Memo68", "Memo69", "Memo66", "NomCli", "TabRef", "Memo82"})
            QVERIFY2(t.findObject(QString::fromLatin1(name)), qPrintable(r.templateName + u' ' + QLatin1String(name)));
        // Guarded steps too: every object a recipe names is in its template.
        for (const RecipeStep& s : r.steps) {
            for (const QString& name : fillsteps::objectsOf(s))
                QVERIFY2(t.findObject(name), qPrintable(r.templateName + u' ' + s.id + u' ' + name));
        }
        ++checked;
    }
    QVERIFY(checked >= 5);
}

void TestOrderLayouts::syntheticKindAndOverlayAsData()
{
    // A later kind is a row of data: its own number column and prefix, layout 6's template
    // through an overlay recipe.
    DocKind quote = printkind::order();
    quote.name = QStringLiteral("teste-orcamento");
    quote.pdfPrefix = QStringLiteral("O");
    quote.numberLabel = QStringLiteral("ORÇAMENTO");
    printkind::addKind(quote);
    Recipe r = *printkind::find(QStringLiteral("order"), 6, 0);
    r.kind = quote.name;
    r.layout = 60;
    r.steps.erase(std::remove_if(r.steps.begin(), r.steps.end(), [](const RecipeStep& s) { return s.id == u"S4"; }), r.steps.end());
    printkind::addRecipe(r);
    PrintProfile profile = printkind::orderProfile();
    profile.handOff = false;

    TestDb db;
    seedOrder(db);
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), *printkind::kind(quote.name), profile);
    const PrintResult res = req.run(9, 60);
    printkind::removeRecipes(quote.name);
    QVERIFY2(res.done, qPrintable(res.reason));
    QVERIFY(QFileInfo(res.pdfPath).fileName().startsWith(QStringLiteral("O1_")));
    QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("ArqTra*")}).isEmpty());
    const PrintResult gone = req.run(9, 60);
    QVERIFY(!gone.done);
    QVERIFY(rec.last().text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 1 - ")));
}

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
    db.exec(DbId::Main, QStringLiteral("update CAPPED set REFERENCIA = 'REF-77'"));
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    for (const QString& s : present)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n") + text));
    for (const QString& s : absent)
        QVERIFY2(!text.contains(s), qPrintable(s));
    QVERIFY(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
    // Reports 4 to 7 print the description alone; the others add the complement.
    QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1")));
    QCOMPARE(text.contains(QStringLiteral("CAMISA POLO 1 AZUL")), layout != 2 && layout != 5);
    QVERIFY(text.contains(QStringLiteral("Prv.Ent.:")));
    QVERIFY(text.contains(QStringLiteral("Pagina 1 de 1")));
    const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath});
    for (const QString& l : fonts.split(u'\n', Qt::SkipEmptyParts).mid(2))
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
    QVERIFY(rec.texts().isEmpty());
}

void TestOrderLayouts::longNoteRunsOverPages()
{
    TestDb db;
    seedOrder(db, 60);
    QByteArray note;
    for (int i = 0; i < 1500; ++i) note += "observa\xE7\xE3o " + QByteArray::number(i) + ' ';
    db.exec(DbId::Main, QStringLiteral("update CAPPED set OBSERVACAO = :O"), {{"O", note}});
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(9, 6);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    const int n = int(pages.size());
    for (int i = 0; i < n; ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("Pagina %1 de %2").arg(i + 1).arg(n)), qPrintable(pages[i]));
        QVERIFY(pages[i].contains(QStringLiteral("Descrição")));  // column titles on every page
    }
    QCOMPARE(text.count(QStringLiteral("Raz.Social:")), 1);
    QCOMPARE(text.count(QStringLiteral("Total Pedido:")), 1);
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
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10) "
                                        "values (7, 2, '36', '38', '40', '.', '.', '.', '.', '.', '.', '.')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 5, 'U', 'XG')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1) values (7, 7, 'ZZ7')"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'A', T1 = 4, T2 = 0, T3 = 7, COR = 'AZUL MARINHO' where ITEM = 1"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'G', T1 = 9 where ITEM = 2"));
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(9, 0);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    QVERIFY2(QRegularExpression(QStringLiteral("A\\s+PP\\s+P\\s+M\\s+G\\s+GG")).match(text).hasMatch(), qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("B\\s+36\\s+38\\s+40\\s*\n")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("E\\s+U\\s+XG")).match(text).hasMatch());
    QVERIFY(!text.contains(QStringLiteral("GG/GG")));
    QVERIFY(!text.contains(QStringLiteral("ZZ7")));
    QVERIFY(!text.contains(QStringLiteral("Cor/Tamanho\s+C")));
    // The item of grid 7 prints its letter; zero quantities print nothing.
    QVERIFY(QRegularExpression(QStringLiteral("P099\\s+A\\s+4\\s+7")).match(text).hasMatch());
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
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(9, 0);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QStringList pages = printtest::pdfText(r.pdfPath).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    const int n = int(pages.size());
    for (int i = 0; i < n; ++i) {
        QVERIFY(pages[i].contains(QStringLiteral("Cor/Tamanho")));   // the size grid on every page
        QVERIFY(QRegularExpression(QStringLiteral("A\\s+PP\\s+P")).match(pages[i]).hasMatch());
        QCOMPARE(pages[i].contains(QStringLiteral("Raz.Social:")), i == 0);
        QCOMPARE(pages[i].contains(QStringLiteral("Tot.Itens:")), i == n - 1);
    }
    QVERIFY(pages.last().contains(QStringLiteral("Pagina %1 de %1").arg(n)));
}

KQ_REGISTER_TEST(TestOrderLayouts, "test_order_layouts");
#include "test_order_layouts.moc"
