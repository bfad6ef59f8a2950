// The placement step every top-level window passes through as it shows: wherever its caller
// put it, and however it is shown (a window, a dialog run modally), it opens wholly inside the
// screen's free area; a window already inside stays where it was put.
#include "testsupport/test_main.h"
#include "ui/window_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void opensInsideTheScreen_data();
    void opensInsideTheScreen();
    void centredOnAWindowPartlyOffTheScreen();
};

void TestWindowPlacement::opensInsideTheScreen_data()
{
    // The rows are derived from the real screen, so the cases keep their meaning at any resolution
    // and with any task bar.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<bool>("dialog");     // run modally rather than shown
    QTest::addColumn<QString>("expected"); // where its frame ends up
    const QSize s(300, 200);
    for (bool dialog : {false, true}) {
        const char* how = dialog ? "dialog" : "window";
        // QRect::bottomRight is the last pixel inside, so subtracting 69 leaves 70 by 70 pixels of
        // the window on the screen. In a free area of 1920 by 1040 at the origin, the window is
        // asked for at (1850, 970).
        QTest::addRow("%s at the pointer in the lower right corner", how)
            << QRect(free.bottomRight() - QPoint(69, 69), s) << dialog << "in the corner";
        // A window of 300 by 200 placed this far out has no pixel on the screen, so it has to be
        // moved in along both axes.
        QTest::addRow("%s left of and above the screen", how)
            << QRect(free.topLeft() - QPoint(500, 400), s) << dialog << "at the top left";
        // Moving is not enough here: the size must be cut down too, until the frame equals the
        // free area exactly.
        QTest::addRow("%s larger than the screen", how)
            << QRect(free.topLeft() + QPoint(10, 10), free.size() + QSize(200, 100)) << dialog << "the whole screen";
        QTest::addRow("%s inside, where it was put", how)
            << QRect(free.topLeft() + QPoint(40, 30), s) << dialog << "where it was put";
    }
}

void TestWindowPlacement::opensInsideTheScreen()
{
    QFETCH(QRect, asked);
    QFETCH(bool, dialog);
    QFETCH(QString, expected);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog w;
    w.resize(asked.size());
    w.move(asked.topLeft());
    QRect shown;
    if (dialog) {
        // exec does not return until the dialog closes, so the frame is read from inside its event
        // loop. The timer is set beforehand, fires once the loop runs, and accept then ends it.
        QTimer::singleShot(0, &w, [&] {
            shown = w.frameGeometry();
            w.accept();
        });
        w.exec();
    } else {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shown = w.frameGeometry();
    }
    // The frame counts, title bar and borders included, not just the contents. A failure prints it
    // as width, height and position, such as 300x200+40+30.
    QVERIFY2(free.contains(shown), qPrintable(QStringLiteral("%1x%2+%3+%4").arg(shown.width()).arg(shown.height()).arg(shown.x()).arg(shown.y())));
    if (expected == QLatin1String("in the corner"))
        QCOMPARE(shown.bottomRight(), free.bottomRight());
    else if (expected == QLatin1String("at the top left"))
        QCOMPARE(shown.topLeft(), free.topLeft());
    else if (expected == QLatin1String("the whole screen"))
        QCOMPARE(shown, free);
    else
        QCOMPARE(shown.topLeft(), asked.topLeft());
}

void TestWindowPlacement::centredOnAWindowPartlyOffTheScreen()
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget over;
    // Only 201 of its 600 pixels of width are on the screen, and its centre lies about 100 pixels
    // beyond the right edge.
    over.setGeometry(free.right() - 200, free.top() + 100, 600, 400);
    QDialog w;
    w.resize(300, 200);
    // Called before the dialog is shown, so the position chosen here has to survive the showing.
    WindowPlacement::centreOn(&w, &over);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(free.contains(w.frameGeometry()));
    // Only the vertical centre can match, since the horizontal one is off the screen and the
    // dialog must stay inside.
    QCOMPARE(w.frameGeometry().center().y(), over.frameGeometry().center().y());
    // where it fits, centred on it
    over.setGeometry(free.left() + 50, free.top() + 50, 600, 400);
    // The dialog is already visible now, and the move must have taken effect by the time the call
    // returns, as no events are processed before the comparison.
    WindowPlacement::centreOn(&w, &over);
    QCOMPARE(w.frameGeometry().center(), over.frameGeometry().center());
}

KQ_REGISTER_TEST(TestWindowPlacement, "test_window_placement");
#include "test_window_placement.moc"
