// The bonus print entry over a real database: which template each layout and address variant
// prints, the bonus asked for, the company's options, the hand-off file, the folder, and how
// failures reach the user.
#include "bonus_fixture.h"
#include "platform/core/app_paths.h"
#include "printing/bonus/bonus_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kBonus;
using printtest::seedBonus;

class TestBonusEntry : public QObject {
    Q_OBJECT
private slots:
    void templateByLayoutAndVariant_data();
    void templateByLayoutAndVariant();
};

void TestBonusEntry::templateByLayoutAndVariant_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariant>("tipEnd");
    QTest::addColumn<QString>("report"); // empty: nothing prints
    const QVariant zero = 0, one = 1, two = 2, five = 5;
    QTest::newRow("0/0") << 0 << zero << "frxReport1";
    QTest::newRow("0/1") << 0 << one << "frxReport2";
    QTest::newRow("2/0") << 2 << zero << "frxReport5";
    QTest::newRow("2/1") << 2 << one << "frxReport4";
    QTest::newRow("5/0") << 5 << zero << "frxReport7";
    QTest::newRow("5/1") << 5 << one << "frxReport6";
    QTest::newRow("3/0") << 3 << zero << "frxReport3";
    QTest::newRow("3/5") << 3 << five << "frxReport3";
    QTest::newRow("4/1") << 4 << one << "frxReport8";
    QTest::newRow("4/2") << 4 << two << "frxReport8";
    QTest::newRow("6/0") << 6 << zero << "frxReport9";
    QTest::newRow("6/5") << 6 << five << "frxReport9";
    QTest::newRow("0/2") << 0 << two << "";
    QTest::newRow("2/null") << 2 << QVariant() << "";
    QTest::newRow("13/0") << 13 << zero << "";
    QTest::newRow("-1/0") << -1 << zero << "";
}

void TestBonusEntry::templateByLayoutAndVariant()
{
    QFETCH(int, layout);
    QFETCH(QVariant, tipEnd);
    QFETCH(QString, report);
    TestDb db;
    seedBonus(db, 3, tipEnd);
    MessageRecorder rec;
    PrintResult r;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, layout, &r);
    if (report.isEmpty()) {
        QVERIFY(!pages);
        QVERIFY(!r.done);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().front().startsWith(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A BONIFICAÇÃO 123 - ")),
                 qPrintable(rec.texts().join(u'|')));
        return;
    }
    QVERIFY2(pages, qPrintable(r.reason + rec.texts().join(u'|')));
    QCOMPARE(pages->name, report);
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestBonusEntry, "test_bonus_entry");
#include "test_bonus_entry.moc"
