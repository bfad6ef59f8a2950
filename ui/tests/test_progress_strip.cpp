/*
 * Checks the moving progress bar and the blocking of its window while work runs. The bar's frame
 * arithmetic is tested alone, without a widget. runWithProgress() is tested with work on another
 * thread while the GUI thread keeps handling events, and must return the result or pass on the
 * exception. ProgressScope covers work done on the GUI thread itself, where the caller moves the
 * bar with advance().
 */
#include "testsupport/test_main.h"
#include "ui/progress_strip.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

namespace {
struct Fixture {
    QWidget window;
    ProgressStrip* strip;
    Fixture() : strip(new ProgressStrip(&window))
    {
        window.resize(400, 200);
        strip->setGeometry(10, 150, 300, 20);
        // Hidden explicitly, since a child would otherwise appear together with its window.
        strip->hide();
        window.show();
    }
};

// Blocks the worker until the GUI side has looked at the window (at most 10 s).
void waitFor(const std::atomic<bool>& flag)
{
    // Gives up silently when the time is over; the caller detects that by checking its flag after
    // the work.
    for (int i = 0; i < 10000 && !flag; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}

class ProgressStripTest : public QObject {
    Q_OBJECT
private slots:
    void barPhases_data();
    void barPhases();
    void resultReturnedWhileWindowBlocked();
    void exceptionPropagatesAndWindowComesBack();
    void advanceForStepsOnTheGuiThread();
};

void ProgressStripTest::barPhases_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("phase");
    // The step is width / 50, here 2: phase 0 moves the right edge by 2 in each frame.
    QTest::newRow("first frame: one step") << 100 << 1 << 0 << 2 << 0;
    QTest::newRow("right reaches the width") << 100 << 50 << 0 << 100 << 0;
    // Phase 0 ends when the edge would pass the width, not when it reaches it, so it takes 51
    // frames. The edge is held at 100.
    QTest::newRow("phase 0 ends past the width") << 100 << 51 << 0 << 100 << 1;
    QTest::newRow("empties towards the right") << 100 << 52 << 2 << 100 << 1;
    // Frames 52 to 101 move the left edge from 0 to 100, and phase 2 starts in the very frame that
    // reaches the end.
    QTest::newRow("phase 1 lasts 50 frames") << 100 << 101 << 100 << 100 << 2;
    QTest::newRow("fills back from the right") << 100 << 102 << 98 << 100 << 2;
    QTest::newRow("empties towards the left") << 100 << 152 << 0 << 98 << 3;
    // 51 + 50 + 50 + 50 = 201 frames bring both edges and the phase back to the start.
    QTest::newRow("a full cycle") << 100 << 201 << 0 << 0 << 0;
    // 40 / 50 is 0 in integers, so there is no step to move by.
    QTest::newRow("narrower than 50: no bar") << 40 << 500 << 0 << 0 << 0;
}

void ProgressStripTest::barPhases()
{
    QFETCH(int, width);
    QFETCH(int, frames);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, phase);
    auto bar = ProgressStrip::Bar::forWidth(width);
    for (int i = 0; i < frames; ++i)
        bar.next();
    QCOMPARE(bar.left, left);
    QCOMPARE(bar.right, right);
    QCOMPARE(bar.phase, phase);
}

void ProgressStripTest::resultReturnedWhileWindowBlocked()
{
    Fixture f;
    std::atomic<bool> looked{false};
    // Each starts at the value the checks below reject, so a timer that did not fire fails the
    // test.
    bool enabledDuring = true, runningDuring = false, visibleDuring = false, closedDuring = true;
    int framesDuring = 0;
    // 30 ms leave room for more than one frame at one per 10 ms.
    QTimer::singleShot(30, &f.window, [&] {
        enabledDuring = f.window.isEnabled();
        runningDuring = f.strip->isRunning();
        visibleDuring = f.strip->isVisible();
        framesDuring = f.strip->frames();
        f.window.close(); // refused while the work runs
        closedDuring = !f.window.isVisible();
        // Set last: it releases the worker, and the values above must be taken before the work can
        // end.
        looked = true;
    });
    const QString result = runWithProgress(&f.window, f.strip, [&] {
        // Were this run on the GUI thread, the timer could not fire and the wait would use up its
        // whole limit.
        waitFor(looked);
        return QStringLiteral("copiado");
    });
    QCOMPARE(result, QStringLiteral("copiado"));
    QVERIFY(looked);
    QVERIFY(!enabledDuring);
    QVERIFY(runningDuring);
    QVERIFY(visibleDuring);
    QVERIFY(framesDuring > 1); // the strip moved while the work ran
    QVERIFY(!closedDuring);

    QVERIFY(f.window.isEnabled());
    QVERIFY(!f.strip->isRunning());
    QVERIFY(f.strip->isHidden());
}

void ProgressStripTest::exceptionPropagatesAndWindowComesBack()
{
    Fixture f;
    f.strip->show(); // a strip that stays on screen keeps showing
    // The lambda just throws, so its int result has to be spelled out to exercise the variant that
    // returns a value.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runWithProgress(&f.window, f.strip, []() -> int {
        throw std::runtime_error("falha na cópia");
    }));
    QVERIFY(f.window.isEnabled());
    QVERIFY(!f.strip->isRunning());
    QVERIFY(!f.strip->isHidden());

    bool ran = false;
    runWithProgress(&f.window, f.strip, [&] { ran = true; }); // work without a result
    QVERIFY(ran);
    QVERIFY(f.window.isEnabled());

    // The window closes normally again afterwards.
    f.window.close();
    QVERIFY(!f.window.isVisible());
}

void ProgressStripTest::advanceForStepsOnTheGuiThread()
{
    Fixture f;
    {
        // Blocks the window and shows the strip for the length of this block; the checks after the
        // brace see both undone.
        ProgressScope scope(&f.window, f.strip);
        QVERIFY(!f.window.isEnabled());
        f.strip->stop(); // as when the GUI thread is busy: no timer frames
        // Longer than the 10 ms between frames, so the next advance() is due.
        QTest::qSleep(12);
        const int before = f.strip->frames();
        f.strip->advance(); // due: drawn at once
        QCOMPARE(f.strip->frames(), before + 1);
        // Width 300 gives a step of 6, so one earlier frame leads to 2 * 6 = 12. This holds in
        // phase 0, while the bar still grows.
        QCOMPARE(f.strip->bar().right, (before + 1) * (300 / 50));

        // Called far more often than every 10 ms, it draws no more than one frame per 10 ms.
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 2000; ++i)
            f.strip->advance();
        const qint64 spent = clock.elapsed();
        // The extra 1 allows for a frame already due as the clock starts: 25 ms allow 2 + 1 = 3
        // frames.
        QVERIFY(f.strip->frames() - (before + 1) <= spent / 10 + 1);
    }
    QVERIFY(f.window.isEnabled());
    QVERIFY(f.strip->isHidden());
}

KQ_REGISTER_TEST(ProgressStripTest, "test_progress_strip");
#include "test_progress_strip.moc"
