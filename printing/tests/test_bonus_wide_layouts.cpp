// The bonus printed on layouts 1, 7 to 12 and 14 to 17 through the document printer: every
// layout to PDF (paper, fonts, captions), the layouts without a model refused, the size titles
// of the company's grids and of each item's own, the numbers each layout shows by PedRep, the
// price table of layout 14 and the product picture of each row.
#include "bonus_fixture.h"
#include "picture_fixture.h"
#include "layout_fixture.h"
#include "printing/bonus/bonus_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kBonus;
using printtest::seedBonus;

namespace {

void bwBonus(TestDb& db, const QString& set, const QVariantMap& values = {})
{
    db.exec(DbId::Main, QStringLiteral("update BONIFCAP set ") + set + QStringLiteral(" where PEDIDO = 123"), values);
}

void bwItems(TestDb& db, const QString& set, const QVariantMap& values = {})
{
    db.exec(DbId::Main, QStringLiteral("update BONIFCOR set ") + set, values);
}

} // namespace

class TestBonusWideLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void everyLayoutToPdf_data();
    void everyLayoutToPdf();
    void layoutsWithoutModel_data();
    void layoutsWithoutModel();
    void sizeTitles_data();
    void sizeTitles();
    void titlesPerItem();
    void numbersByPedRep_data();
    void numbersByPedRep();
    void priceTable_data();
    void priceTable();
    void picturesPerRow_data();
    void picturesPerRow();
};

void TestBonusWideLayouts::everyLayoutToPdf_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("texts"); // beside the bonus's number and customer line
    QTest::addColumn<QStringList>("absent");
    const QString caption = QStringLiteral("Bonificação:"), two = QStringLiteral("Dt.Bonif.:"), one = QStringLiteral("Dt.Bon.");
    const QString shortCaption = QStringLiteral("Bonif.:"), ordered = QStringLiteral("Dt.Ped.");
    const QStringList addresses{"Endereço cobrança", "Endereço entrega"};
    // no IPI on the seeded bonus: "Tot. Pedido:" wherever the total label is set
    const QString total = QStringLiteral("Tot. Pedido:");
    QTest::newRow("1/0") << 1 << 0 << "frxReport21" << (QStringList{caption, two, total, "Quantidade"} + addresses) << QStringList();
    QTest::newRow("1/1") << 1 << 1 << "frxReport22" << QStringList{caption, one, total, "Quantidade"} << addresses;
    QTest::newRow("7/0") << 7 << 0 << "frxReport10" << (QStringList{caption, two, total, "Vl.Liq."} + addresses) << QStringList{"Des."};
    QTest::newRow("7/1") << 7 << 1 << "frxReport11" << QStringList{caption, one, total, "Vl.Liq."} << addresses;
    QTest::newRow("8/0") << 8 << 0 << "frxReport13" << (QStringList{caption, two, total} + addresses) << QStringList{"Tot.de Ipi:"};
    QTest::newRow("8/1") << 8 << 1 << "frxReport12" << QStringList{caption, one, total} << QStringList{"Tot.de Ipi:"};
    QTest::newRow("9/0") << 9 << 0 << "frxReport19"
                         << QStringList{caption, "Entrega:", "Suframa:", "Endereço entrega", "Total Pedido:", "Unitário"}
                         << QStringList{"Sufr.:", "GG/GG", "Prv.Ent.:"};
    QTest::newRow("9/1") << 9 << 1 << "frxReport18" << QStringList{caption, "Entrega:", "Sufr.:", "Total Pedido:", "Unitário"}
                         << QStringList{"Suframa:", "Endereço entrega", "Endereço cobrança", "GG/GG", "Prv.Ent.:"};
    // variant 0 of layout 10 shows no money total
    QTest::newRow("10/0") << 10 << 0 << "frxReport15" << (QStringList{caption, two, "Tot.Itens:"} + addresses)
                          << QStringList{"Tot.Bruto:", "Tot.Desc.:", "Tot.Pedido:", total};
    QTest::newRow("10/1") << 10 << 1 << "frxReport14" << QStringList{caption, one, total, "Tot.Bruto:"} << addresses;
    QTest::newRow("11/0") << 11 << 0 << "frxReport16" << (QStringList{caption, two, total} + addresses) << QStringList();
    QTest::newRow("11/1") << 11 << 1 << "frxReport17" << QStringList{caption, one, total} << addresses;
    QTest::newRow("12") << 12 << 0 << "frxReport20" << QStringList{caption, two, total} << QStringList();
    QTest::newRow("14") << 14 << 0 << "frxReport24" << QStringList{shortCaption, ordered, total, "Cobrança"} << QStringList();
    QTest::newRow("15") << 15 << 1 << "frxReport25" << QStringList{shortCaption, ordered, total, "Val.Unit."} << QStringList();
    QTest::newRow("16") << 16 << 0 << "frxReport26" << QStringList{shortCaption, ordered, total} << QStringList();
    QTest::newRow("17") << 17 << 1 << "frxReport28" << QStringList{shortCaption, ordered, "Total de pares:"} << QStringList{"Tot.de Ipi:"};
}

void TestBonusWideLayouts::everyLayoutToPdf()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, report);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    printtest::SessionKeeper keep;
    TestDb& db = printtest::freshBonus(rows_, tipEnd);
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewBonus(db, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason + rec.texts().join(u'|')));
    QCOMPARE(pages->name, report);
    const PrintResult r = printtest::printBonus(db, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY(rec.texts().isEmpty());
    QVERIFY(QFileInfo(r.pdfPath).fileName().startsWith(QStringLiteral("B%1_").arg(kBonus)));
    // pdftotext without -layout: words in reading order, runs of blanks as one.
    // the "fi" ligature the font draws read back as two letters
    const QString text = kqtest::pdfText(r.pdfPath, 0, false)
                             .replace(QChar(0xFB01), QStringLiteral("fi"))
                             .simplified();
    for (const QString& expected : texts + QStringList{QStringLiteral("15 - LOJA CENTRAL LTDA"), QString::number(kBonus), QStringLiteral("P099")})
        QVERIFY2(text.contains(expected.simplified()), qPrintable(expected + QStringLiteral(" in ") + text));
    // the order's date label stays on layouts 14 to 17 only
    if (layout < 14)
        absent << QStringLiteral("Dt.Ped.");
    for (const QString& never : absent + QStringList{QStringLiteral("Ped.:"), QStringLiteral("EU SOU O BOM"),
                                                    QStringLiteral("Orçamento:"), QStringLiteral("Garantia:")})
        QVERIFY2(!text.contains(never), qPrintable(never + QStringLiteral(" in ") + text));

    printtest::checkPaperAndFonts(r.pdfPath, printtest::layoutPaper(layout));
}

void TestBonusWideLayouts::layoutsWithoutModel_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("mode");
    for (const int layout : {13, 18, 19, 20})
        for (const int mode : {0, 9})
            QTest::addRow("%d, mode %d", layout, mode) << layout << mode;
}

void TestBonusWideLayouts::layoutsWithoutModel()
{
    // No model: the request says so, naming the layout; no PDF, and the hand-off a former
    // request left is gone, so no mail attaches a file that was never made.
    QFETCH(int, layout);
    QFETCH(int, mode);
    printtest::SessionKeeper keep;
    session().CodUsu = 0;
    TestDb db;
    seedBonus(db, 3, 0);
    const QString folder = AppPaths::emailDir();
    QDir().mkpath(folder);
    const QString handOff = folder + QStringLiteral("/ArqTra.TXT");
    {
        QFile f(handOff);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("B123_01012026000000\n");
    }
    const QStringList pdfsBefore = QDir(folder).entryList({QStringLiteral("*.pdf")});
    MessageRecorder rec;
    const PrintResult r = printtest::printBonus(db, mode, layout);
    QVERIFY(!r.done);
    QVERIFY(r.pdfPath.isEmpty());
    const QString expected = QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A BONIFICAÇÃO 123 - o layout %1 com o tipo de endereço 0 não tem modelo de impressão").arg(layout);
    QCOMPARE(rec.texts(), QStringList{expected});
    QVERIFY(!QFileInfo::exists(handOff));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.pdf")}), pdfsBefore);
    // the program goes on: the next request prints
    rec.clear();
    QVERIFY(printtest::printBonus(db, 9, 1).done);
}

void TestBonusWideLayouts::sizeTitles_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<int>("columns");
    QTest::newRow("10/0") << 10 << 0 << 10;
    QTest::newRow("10/1") << 10 << 1 << 10;
    QTest::newRow("11/0") << 11 << 0 << 8;
    QTest::newRow("11/1") << 11 << 1 << 8;
    QTest::newRow("12") << 12 << 0 << 8;
    QTest::newRow("15") << 15 << 0 << 12;
    QTest::newRow("16") << 16 << 1 << 13;
}

void TestBonusWideLayouts::sizeTitles()
{
    // Grids 1 and 3 of the company (grid 1 with the registry's stand-ins); a seventh grid never
    // prints; an item of grade "G" keeps its letter and quantities.
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(int, columns);
    TestDb db;
    seedBonus(db, 3, tipEnd);
    const QList<int> grids{1, 3};
    for (const int k : grids)
        printtest::insertSizeGrid(db, k, printtest::namedSizeTitles(k));
    printtest::insertSizeGrid(db, 7, {"ZZ7"});
    bwItems(db, QStringLiteral("TIPO = 'A', T1 = 41 where ITEM = 1"));
    bwItems(db, QStringLiteral("TIPO = 'G', T2 = 73 where ITEM = 3"));
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewBonus(db, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QVERIFY(rec.texts().isEmpty());
    printtest::checkSizeTitleGrid(*pages, columns, grids);
}

void TestBonusWideLayouts::titlesPerItem()
{
    // Layout 17: items of grades "A", "C" and "G" each under their own grid's titles, read off
    // the page by the title right above each quantity; "G" under blanks.
    TestDb db;
    seedBonus(db, 3, 1);
    const QStringList dots(12, QStringLiteral("."));
    printtest::insertSizeGrid(db, 1, QStringList{"PP", "P", "M", "G", "GG", "XG", "EG", "G1", "G2", "G3"} + dots.mid(0, 5));
    printtest::insertSizeGrid(db, 3, QStringList{"36", "38", "40"} + dots);
    printtest::insertSizeGrid(db, 7, {"ZZ7"});
    bwItems(db, QStringLiteral("TIPO = 'A', T2 = 61, T12 = 64 where ITEM = 1"));
    bwItems(db, QStringLiteral("TIPO = 'C', T3 = 62 where ITEM = 2"));
    bwItems(db, QStringLiteral("TIPO = 'G', T1 = 63 where ITEM = 3"));
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewBonus(db, 17, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    const std::pair<const char*, const char*> over[] = {{"61", "P"}, {"64", " "}, {"62", "40"}, {"63", " "}};
    for (const auto& [quantity, title] : over) {
        const report::TextItem* q = printtest::textItem(*pages, report::BandType::MasterData, QLatin1String(quantity));
        QVERIFY2(q, quantity);
        const report::TextItem* t = printtest::titleOver(*pages, *q);
        QVERIFY2(t, quantity);
        QCOMPARE(t->text, QLatin1String(title));
    }
    const QStringList rows = printtest::bandTextList(*pages, report::BandType::MasterData);
    for (const char* never : {"ZZ7", "GG/GG", "."})
        QVERIFY2(!rows.contains(QLatin1String(never)), never);
    QCOMPARE(rows.count(QStringLiteral(" ")), 15 + 12 + 5);
    QVERIFY(rec.texts().isEmpty());
}

void TestBonusWideLayouts::numbersByPedRep_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QVariant>("pedRep");
    QTest::addColumn<bool>("bonusNumber"); // 123
    QTest::addColumn<bool>("other");       // the company's sequence (10, 11), the block number (9)
    for (const int layout : {9, 10, 11})
        for (const int tipEnd : {0, 1}) {
            QTest::addRow("%d/%d, PedRep 1", layout, tipEnd) << layout << tipEnd << QVariant(1) << true << false;
            QTest::addRow("%d/%d, PedRep 2", layout, tipEnd) << layout << tipEnd << QVariant(2) << false << true;
            QTest::addRow("%d/%d, PedRep 0", layout, tipEnd) << layout << tipEnd << QVariant(0) << true << true;
        }
}

void TestBonusWideLayouts::numbersByPedRep()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QVariant, pedRep);
    QFETCH(bool, bonusNumber);
    QFETCH(bool, other);
    TestDb& db = printtest::freshBonus(rows_, tipEnd);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PEDREP = :P"), {{"P", pedRep}});
    bwBonus(db, QStringLiteral("PEDIDOREP = 'BL-77'"));
    bwItems(db, QStringLiteral("COMDES = 'LAVAR A SECO' where ITEM = 1"));
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewBonus(db, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    const QStringList title = printtest::bandTextList(*pages, report::BandType::ReportTitle, 0);
    QCOMPARE(title.contains(QString::number(kBonus)), bonusNumber);
    if (layout == 9) {
        QCOMPARE(title.contains(QStringLiteral("BL-77")), other);
        QVERIFY(title.contains(QStringLiteral("55"))); // the company's sequence always
        QVERIFY(printtest::pageTexts(*pages).contains(QStringLiteral("LAVAR A SECO")));
    } else {
        QCOMPARE(title.contains(QStringLiteral("55")), other);
        // the date and the company's CNPJ whatever PedRep says
        QVERIFY(title.contains(QStringLiteral("02/03/2026")));
        QVERIFY(title.contains(QStringLiteral("12.345.678/0001-90")));
    }
    QVERIFY(rec.texts().isEmpty());
}

void TestBonusWideLayouts::priceTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariant>("tabPreVig");
    QTest::addColumn<QVariant>("own");     // the bonus's REFERENCIA
    QTest::addColumn<QString>("table");    // beside "Tabela:"; empty: none
    QTest::addColumn<QString>("quantity"); // item 1's, the company without decimals
    const QVariant none(QMetaType::fromType<QString>());
    // The company's reference of layout 14 is no column of this registry: its read fails as
    // "..", so the bonus's own reference prints, whatever the table in force.
    QTest::newRow("14: the bonus's reference") << 14 << QVariant("TAB-2026") << QVariant("REF-9") << "REF-9" << "2";
    QTest::newRow("14: a null one") << 14 << QVariant("TAB-2026") << none << "" << "2";
    QTest::newRow("16: a null one") << 16 << QVariant("..") << none << "" << "2";
    QTest::newRow("16: the table in force") << 16 << QVariant("TAB-2026") << QVariant("REF-9") << "TAB-2026" << "2";
    QTest::newRow("16: \"..\", the bonus's") << 16 << QVariant("..") << QVariant("REF-9") << "REF-9" << "2";
}

void TestBonusWideLayouts::priceTable()
{
    QFETCH(int, layout);
    QFETCH(QVariant, tabPreVig);
    QFETCH(QVariant, own);
    QFETCH(QString, table);
    QFETCH(QString, quantity);
    TestDb db;
    seedBonus(db, 3, 1);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TABPREVIG = :T, CASADECIMAL = 1"), {{"T", tabPreVig}});
    bwBonus(db, QStringLiteral("REFERENCIA = :R"), {{"R", own}});
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewBonus(db, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    const QStringList title = printtest::bandTextList(*pages, report::BandType::ReportTitle, 0);
    const QStringList tables = title.filter(QRegularExpression(QStringLiteral("^(TAB-2026|REF-9|Tabela|\\.\\.)$")));
    QCOMPARE(tables, table.isEmpty() ? QStringList() : QStringList{table});
    const QStringList rows = printtest::bandTextList(*pages, report::BandType::MasterData);
    QVERIFY2(rows.contains(quantity), qPrintable(rows.join(u'|')));
    QVERIFY(rec.texts().isEmpty());
}

void TestBonusWideLayouts::picturesPerRow_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("report");
    QTest::newRow("14") << 14 << "frxReport24";
    QTest::newRow("16") << 16 << "frxReport26";
    QTest::newRow("17") << 17 << "frxReport28";
}

void TestBonusWideLayouts::picturesPerRow()
{
    QFETCH(int, layout);
    QFETCH(QString, report);
    TestDb db;
    seedBonus(db, 3, 1);
    const report::Report t = PrintRequest::openTemplate(printkind::bonus(), report);
    MessageRecorder rec;
    printtest::checkPicturesPerRow(db, QStringLiteral("BONIFCOR"), t.layout().findObject(QStringLiteral("ImaFor"))->geometry().size(),
                                   [&](PrintResult& res) { return printtest::previewBonus(db, layout, &res); });
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestBonusWideLayouts, "test_bonus_wide_layouts");
#include "test_bonus_wide_layouts.moc"
