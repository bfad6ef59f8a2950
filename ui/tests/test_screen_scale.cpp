/*
 * Checks computeScreenScale with plain numbers and no window: a data table covers the design width
 * and the two flags, and rows that don't scale must also hand sizes back unchanged. A second test
 * takes one 30 % reduction and follows it through control values and window sizes.
 */
#include "testsupport/test_main.h"
#include "ui/styled_window.h"

#include <QTest>

class ScreenScaleTest : public QObject {
    Q_OBJECT
private slots:
    void designWidth_data();
    void designWidth();
    void scaledValues();
};

void ScreenScaleTest::designWidth_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("panRed");
    QTest::addColumn<QString>("perVid");
    QTest::addColumn<int>("telExp");
    QTest::addColumn<int>("designWidth");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("30/S/000 on 1920") << 1920 << 0 << "0,30" << 1 << 1344 << true << true;
    // The extra pixels count before the reduction: (1920 + 80) x 0.70 = 1400, where reducing first
    // would give 1424.
    QTest::newRow("extra pixels added first") << 1920 << 80 << "0,30" << 1 << 1400 << true << true;
    QTest::newRow("half pixel rounds up") << 1366 << 0 << "0,25" << 1 << 1025 << true << true;
    QTest::newRow("fraction below half") << 1366 << 0 << "0,30" << 1 << 956 << true << true;
    // The width is still reduced, (1920 + 50) x 0.80 = 1576, though telExp 0 leaves both flags
    // off.
    QTest::newRow("N: no scaling, normal") << 1920 << 50 << "0,20" << 0 << 1576 << false << false;
    QTest::newRow("no reduction: maximised only") << 1920 << 0 << "0" << 1 << 1920 << false << true;
    // A design width of 0 leaves no ratio to scale by, so scaled is off while maximised stays on.
    QTest::newRow("reduction of everything") << 1920 << 0 << "1,00" << 1 << 0 << false << true;
}

void ScreenScaleTest::designWidth()
{
    QFETCH(int, screen);
    QFETCH(int, panRed);
    QFETCH(QString, perVid);
    QFETCH(int, telExp);
    QFETCH(int, designWidth);
    QFETCH(bool, scaled);
    QFETCH(bool, maximised);

    const ScreenScale s = computeScreenScale(screen, 1080, panRed, Money::parse(perVid), telExp);
    QCOMPARE(s.ScreenWidth, designWidth);
    QCOMPARE(s.ScreenHeight, 1080);
    QCOMPARE(s.scaled, scaled);
    QCOMPARE(s.maximised, maximised);
    if (!scaled) {
        QCOMPARE(s.scale(100), 100);
        QCOMPARE(s.windowSize(QSize(800, 600)), QSize(800, 600));
    }
}

void ScreenScaleTest::scaledValues()
{
    const ScreenScale s = computeScreenScale(1920, 1080, 0, Money::parse("0,30"), 1);
    // 1920 : 1344 = 1.4286
    QCOMPARE(s.scale(10), 14);
    // 25 x 1.4286 = 35.7 goes to the nearest whole number, whereas the window width below is cut
    // from 1428.57 to 1428.
    QCOMPARE(s.scale(25), 36);
    QCOMPARE(s.scale(-7), -10);
    // width by the ratio (integer division), height by screen height : ScreenHeight = 1
    QCOMPARE(s.windowSize(QSize(1000, 700)), QSize(1428, 700));
    // the height reduced as the width: 1080 less 30 % = 756, so 700 x 1080 : 756
    QCOMPARE(s.ReducedHeight, 756);
    QCOMPARE(s.windowSize(QSize(1000, 700), true), QSize(1428, 1000));
    QCOMPARE(s.windowSize(QSize(1000, 700), false), QSize(1428, 700));
}

KQ_REGISTER_TEST(ScreenScaleTest, "test_screen_scale");
#include "test_screen_scale.moc"
