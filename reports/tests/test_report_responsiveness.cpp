// While a report runs, its window answers: the event loop of the window's thread turns at least
// every 50 ms from the press of the print button until the preview has its pages, for the
// confirmed orders, the ABC curve and the invoiced value over many orders; and for every report
// window with a stop, stopped late in its run, until what was gathered is shown.
#include "report_panels.h"
#include "frame_part.h"
#include "window_gathering_fixture.h"

#include "platform/report/report_preview.h"
#include "reports/orders/abc_curve_096.h"
#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/order_invoiced_value_104.h"
#include "reports/frame/report_worker.h"
#include "reports/reports.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace reports;
using namespace reporttests;
using namespace gatheringtest;

namespace {

constexpr int kResponsiveOrders = 12000;

ReportWindow* open053()
{
    auto* w = new TRepForDet053;
    w->show(); // showing fills the period fields
    w->setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
    return w;
}

ReportWindow* open096()
{
    auto* w = new TRepForDet096;
    w->show(); // showing fills the period fields
    const QStringList dates = {"01/12/2025", "10/12/2025", "11/12/2025", "20/12/2025", "21/12/2025", "31/12/2025"};
    for (int i = 0; i < abc::kDateFields.size(); ++i)
        w->textField(abc::kDateFields.at(i))->setText(dates.at(i));
    return w;
}

ReportWindow* open104()
{
    auto* w = new TRepForDet104;
    w->show(); // showing fills the period fields
    w->setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
    return w;
}

struct ResponsiveWindow {
    const char* name;
    ReportWindow* (*open)();
};
const ResponsiveWindow kResponsiveWindows[] = {{"053", open053}, {"096", open096}, {"104", open104}};

} // namespace

class TestReportResponsiveness : public QObject {
    Q_OBJECT
    TestDb db_;

private slots:
    void initTestCase() { seedBulkOrders(db_, kResponsiveOrders); }

    void answersThroughoutTheRun_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kResponsiveWindows)); ++i)
            QTest::newRow(kResponsiveWindows[i].name) << i;
    }
    void answersThroughoutTheRun()
    {
        QFETCH(int, index);
        MessageRecorder rec;
        std::unique_ptr<ReportWindow> w(kResponsiveWindows[index].open());
        // the gaps between turns of the loop from the press of the print button until the
        // preview is handed its pages: the gathering and the pages' layout both off its thread
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        int gatheringTurns = 0;
        bool previewed = false;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(2);
        QObject::connect(&tick, &QTimer::timeout, w.get(), [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
            gatheringTurns += w->gathering() ? 1 : 0;
        });
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) {
            longest = std::max(longest, clock.elapsed() - last);
            previewed = true;
            tick.stop();
        });
        tick.start();
        clock.start();
        w->Executa2Click();
        report::setPreviewSink(old);
        tick.stop();
        QVERIFY2(w->lastResult().has_value(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(!w->lastResult()->rows.rows.empty());
        QVERIFY2(previewed, qPrintable(rec.texts().join(u'|')));
        QVERIFY2(gatheringTurns >= 5, qPrintable(QStringLiteral("%1 turns while gathering").arg(gatheringTurns)));
        QVERIFY2(longest < 50, qPrintable(QStringLiteral("%1 ms without a turn").arg(longest)));
    }

    // Every report window with "Cancela impressão", its panel over the fixture's month, run by
    // its button and stopped by a hand late in the gathering: its loop turns at least every
    // 50 ms from the press until the run has ended and what was gathered is shown (laid out off
    // the window's thread, as a whole run's pages are) or dropped, where the window drops a
    // stopped run.
    void answersWhenStoppedLate_data()
    {
        QTest::addColumn<QString>("name");
        registerReportWindows(windowRegistry());
        MessageRecorder rec;
        for (const QString& n : windowRegistry().names()) {
            QPointer<QWidget> w = windowRegistry().open(n);
            if (auto* r = qobject_cast<ReportWindow*>(w.data()); r && r->definition().gather && reporttests::frameButton(*r, "SpeedButton18") && runButton(*r))
                QTest::newRow(qPrintable(n)) << n;
            delete w.data();
        }
    }
    void answersWhenStoppedLate()
    {
        QFETCH(QString, name);
        MessageRecorder rec;
        QPointer<QWidget> opened = windowRegistry().open(name);
        std::unique_ptr<ReportWindow> w(qobject_cast<ReportWindow*>(opened.data()));
        QVERIFY(w);
        w->show();
        fillPanel(*w);
        // how long the gathering takes alone on a worker: "late" is most of that (a stop after its
        // end would find the pages laid out already)
        QElapsedTimer alone;
        alone.start();
        {
            ReportWorker worker(*DMTab, w->definition(), panelRequest(*w, runButton(*w)));
            ReportWorker::runAndWait(worker);
        }
        // the run pressed and stopped `late` ms after it began; whether the stop came in time
        QPushButton* run = runButton(*w);
        int previews = 0;
        const auto stoppedAt = [&](qint64 late, LoopGaps& g) {
            QElapsedTimer since;
            bool pressed = false;
            QTimer watch;
            watch.setInterval(1);
            QObject::connect(&watch, &QTimer::timeout, w.get(), [&] {
                if (!w->gathering() || pressed)
                    return;
                if (!since.isValid())
                    since.start();
                if (since.elapsed() < late)
                    return;
                pressed = true;
                pressButton(reporttests::frameButton(*w, "SpeedButton18"));
            });
            report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
            watch.start();
            g = measureLoopGaps([&w] { return w->gathering(); }, [run] { pressButton(run); });
            watch.stop();
            report::setPreviewSink(old);
            return pressed;
        };
        // a short run may end sooner in the window than alone: the stop comes earlier then
        qint64 late = alone.elapsed() * 7 / 10;
        LoopGaps g;
        bool pressed = stoppedAt(late, g);
        for (int tries = 0; !pressed && tries < 3; ++tries)
            pressed = stoppedAt(late /= 2, g);
        QVERIFY2(pressed, qPrintable(QStringLiteral("the run ended before %1 ms").arg(late)));
        QVERIFY(!w->gathering());
        QVERIFY(run->isEnabled());
        // a window that shows nothing of a stopped run says it drops one, so the frame ends the
        // statement at once and lays no pages out for it
        if (run == reporttests::frameButton(*w, "Executa2") && previews == 0)
            QVERIFY2(w->definition().stopDiscards, qPrintable(rec.texts().join(u'|').left(200)));
        QVERIFY2(g.longest < 50, qPrintable(QStringLiteral("%1 ms without a turn (stopped after %2 ms, %3 preview(s), %4)")
                                                .arg(g.longest)
                                                .arg(late)
                                                .arg(previews)
                                                .arg(rec.texts().join(u'|').left(200))));
    }
};

KQ_REGISTER_TEST(TestReportResponsiveness, "test_report_responsiveness");
#include "test_report_responsiveness.moc"
