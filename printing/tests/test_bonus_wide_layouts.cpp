// The bonus printed on layouts 1, 7 to 12 and 14 to 17 through the document printer: the
// layouts without a model refused and the numbers layouts 10 and 11 show by PedRep (every
// layout to PDF, the size titles, the pictures, the price table and the numbers of layout 9:
// test_kind_wide_layouts).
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
    QTest::addColumn<bool>("other");       // the company's sequence (layout 9: test_kind_wide_layouts)
    for (const int layout : {10, 11})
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
    QCOMPARE(title.contains(QStringLiteral("55")), other);
    // the date and the company's CNPJ whatever PedRep says
    QVERIFY(title.contains(QStringLiteral("02/03/2026")));
    QVERIFY(title.contains(QStringLiteral("12.345.678/0001-90")));
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestBonusWideLayouts, "test_bonus_wide_layouts");
#include "test_bonus_wide_layouts.moc"
