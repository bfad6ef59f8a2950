// The bonus printed on layouts 1, 7 to 12 and 14 to 17 through the document printer: the
// layouts without a model refused, the numbers each layout shows by PedRep and the price table
// of layout 14 (every layout to PDF, the size titles and the pictures: test_kind_wide_layouts).
#include "twin_print_kinds.h"
#include "layout_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kBonus;
using printtest::seedBonus;
using namespace printtest::twins;

class TestBonusWideLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void layoutsWithoutModel_data();
    void layoutsWithoutModel();
    void numbersByPedRep_data();
    void numbersByPedRep();
    void priceTable_data();
    void priceTable();
};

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
    updateHeader(db, Bonus, QStringLiteral("PEDIDOREP = 'BL-77'"));
    updateItems(db, Bonus, QStringLiteral("COMDES = 'LAVAR A SECO' where ITEM = 1"));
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
    updateHeader(db, Bonus, QStringLiteral("REFERENCIA = :R"), {{"R", own}});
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

KQ_REGISTER_TEST(TestBonusWideLayouts, "test_bonus_wide_layouts");
#include "test_bonus_wide_layouts.moc"
