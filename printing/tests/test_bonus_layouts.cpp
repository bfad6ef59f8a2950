// The item column of the bonus layouts 0 and 2 to 6 on their real templates, read from the
// pages a preview request prepares (the steps they share with the claim: test_kind_layout_steps).
#include "bonus_fixture.h"
#include "printing/bonus/bonus_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::bonusReport;
using printtest::BonusReportAt;

// Prints a bonus on frxReport4 to frxReport9 with different values in REPRES.ITEM and checks that
// only 'S' removes the item numbers and changes the heading. bonusReport turns a report number
// into the layout and address type to request, and the template name is checked before the texts
// are read. The rows share rows_, through which freshBonus provides the database, and which is
// reset after the last row.
class TestBonusLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void itemColumn_data();
    void itemColumn();
};

void TestBonusLayouts::itemColumn_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QVariant>("item");   // REPRES.ITEM
    QTest::addColumn<bool>("numbers");     // the item numbers print
    QTest::addColumn<QString>("heading");  // the column titles' text that prints
    QTest::addColumn<QString>("notHeading");
    // The 5 is the layout, which prints frxReport6 and frxReport7. The heading is one text padded
    // with spaces, so the spacing is part of the comparison.
    const QString with5 = QStringLiteral(
        "It.  Código         Descrição                                  Unid.       Qtd.  Vl.Bruto   Des.     Val.Liq.   Ipi      St.      Vl.Total");
    // Drops the five characters "It.  " and puts six spaces in their place, so this heading is one
    // character longer than the one with the numbers.
    const QString without5 = QStringLiteral("      ") + with5.mid(5);
    const QString with6 = QStringLiteral(
        "It.  Código         Descrição                                                 Unid.       Qtd.    Vl.Bruto     Des.      Val.Liq.    Vl.Total");
    const QString without6 = QStringLiteral("      ") + with6.mid(5);
    // Here the 4 is the report number, unlike in with5. line4 and line5 differ only in spacing, so
    // neither can stand in for the other.
    const QString line4 = QStringLiteral(
        "It.  Código         Descrição                       Unid.  Qtd. Vl.Bruto  Des.   Desc.Mult.       Val.Liq.   Ipi   St.    Vl.Total");
    const QString line5 = QStringLiteral(
        "It.   Código         Descrição                      Unid.  Qtd. Vl.Bruto  Des.   Desc.Mult.       Val.Liq.   Ipi    St.    Vl.Total");
    // 'N', empty and null must all behave alike: the numbers print unless the value is 'S'.
    for (const QVariant& item : {QVariant("N"), QVariant(""), QVariant()}) {
        // Null and '' both turn into an empty string, so null gets a name of its own to keep the
        // row names distinct.
        const QString name = item.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(item.toString());
        QTest::addRow("frxReport4, %s", qPrintable(name)) << 4 << item << true << line4 << QString();
        QTest::addRow("frxReport5, %s", qPrintable(name)) << 5 << item << true << line5 << QString();
        QTest::addRow("frxReport6, %s", qPrintable(name)) << 6 << item << true << with5 << without5;
        QTest::addRow("frxReport7, %s", qPrintable(name)) << 7 << item << true << with5 << without5;
        // In this report "It." is a text by itself, so the whole-text comparison finds it without
        // the other titles.
        QTest::addRow("frxReport8, %s", qPrintable(name)) << 8 << item << true << "It." << QString();
        QTest::addRow("frxReport9, %s", qPrintable(name)) << 9 << item << true << with6 << without6;
    }
    // With 'S' reports 4, 5 and 8 are only checked for the missing title, while 6, 7 and 9 must
    // show the blank-padded heading instead.
    QTest::newRow("frxReport4, S") << 4 << QVariant("S") << false << QString() << line4;
    QTest::newRow("frxReport5, S") << 5 << QVariant("S") << false << QString() << line5;
    QTest::newRow("frxReport6, S") << 6 << QVariant("S") << false << without5 << with5;
    QTest::newRow("frxReport7, S") << 7 << QVariant("S") << false << without5 << with5;
    QTest::newRow("frxReport8, S") << 8 << QVariant("S") << false << QString() << "It.";
    QTest::newRow("frxReport9, S") << 9 << QVariant("S") << false << without6 << with6;
}

void TestBonusLayouts::itemColumn()
{
    QFETCH(int, report);
    QFETCH(QVariant, item);
    QFETCH(bool, numbers);
    QFETCH(QString, heading);
    QFETCH(QString, notHeading);
    const BonusReportAt& at = bonusReport(report);
    TestDb& db = printtest::freshBonus(rows_, at.tipEnd);
    // There is no where clause, so whichever REPRES row the print reads has the value.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set ITEM = :I"), {{"I", item}});
    MessageRecorder rec;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, at.layout);
    QVERIFY(pages);
    QCOMPARE(pages->name, QStringLiteral("frxReport%1").arg(report));
    QCOMPARE(printtest::itemNumbers(*pages), numbers ? 3 : 0);
    const QStringList texts = printtest::pageTexts(*pages);
    // An empty expectation means nothing to check in that direction; contains compares whole
    // texts, not parts.
    if (!heading.isEmpty())
        QVERIFY2(texts.contains(heading), qPrintable(heading));
    if (!notHeading.isEmpty())
        QVERIFY2(!texts.contains(notHeading), qPrintable(notHeading));
}

KQ_REGISTER_TEST(TestBonusLayouts, "test_bonus_layouts");
#include "test_bonus_layouts.moc"
