// While a report runs, its window answers: the event loop of the window's thread turns at least
// every 50 ms from the press of the print button until the preview has its pages, for the
// confirmed orders, the ABC curve and the invoiced value over many orders.
#include "bulk_orders_fixture.h"

#include "platform/report/report_preview.h"
#include "reports/orders/abc_curve_096.h"
#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/order_invoiced_value_104.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace reports;
using namespace reporttests;

namespace {

constexpr int kResponsiveOrders = 12000;

ReportWindow* open053()
{
    auto* w = new TRepForDet053;
    w->show(); // showing fills the period fields
    w->DatPedIni->setText(QStringLiteral("01/12/2025"));
    w->DatPedFin->setText(QStringLiteral("31/12/2025"));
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
    w->DatPedIni->setText(QStringLiteral("01/12/2025"));
    w->DatPedFin->setText(QStringLiteral("31/12/2025"));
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
};

KQ_REGISTER_TEST(TestReportResponsiveness, "test_report_responsiveness");
#include "test_report_responsiveness.moc"
