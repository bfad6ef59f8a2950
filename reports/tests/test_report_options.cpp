// Every report window reads only the options its panel declares: a run and a workbook of each,
// over a small agency, read no option name the request does not hold (a misspelt name would
// read false without a word). And no report window's print of nothing shows nothing.
#include "bulk_orders_fixture.h"
#include "frame_part.h"
#include "heard_names.h"
#include "report_panels.h"

#include "platform/report/report_preview.h"
#include "reports/frame/report_window.h"
#include "reports/quotas/chart_window.h"
#include "reports/reports.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

using UndeclaredOptions = HeardNames<struct UndeclaredOptionsTag>;

} // namespace

// Stands in for the desktop's opener of the workbooks.
class OptionsSheetOpener : public QObject {
    Q_OBJECT
public:
    OptionsSheetOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OptionsSheetOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl&) {}
};

class TestReportOptions : public QObject {
    Q_OBJECT
private slots:
    void onlyDeclaredOptionsRead_data()
    {
        QTest::addColumn<QString>("name");
        registerReportWindows(windowRegistry());
        MessageRecorder rec;
        for (const QString& n : windowRegistry().names()) {
            QWidget* w = windowRegistry().open(n);
            if (qobject_cast<ReportWindow*>(w))
                QTest::newRow(qPrintable(n)) << n;
            delete w;
        }
    }
    void onlyDeclaredOptionsRead()
    {
        QFETCH(QString, name);
        TestDb db;
        seedBulkOrders(db, 20);
        MessageRecorder rec;
        OptionsSheetOpener opener;
        UndeclaredOptions::clear();
        QPointer<QWidget> w = windowRegistry().open(name);
        auto* report = qobject_cast<ReportWindow*>(w.data());
        QVERIFY(report);
        report->show();
        report->setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        // a question or a window a run opens modally is closed, as a user would
        const ModalCloser closer(w);
        ReportRequest::undeclaredRead = UndeclaredOptions::hear;
        report::PreviewSink old = report::setPreviewSink([](const report::PreparedReport&) {});
        // the print button, then the workbook's, as the window wires them
        for (QPushButton* b : {reporttests::frameButton(*report, "Executa2"), reporttests::frameButton(*report, "SpeedButton2")}) {
            if (!w || !b || !b->isVisibleTo(report) || !b->isEnabled())
                continue;
            QTest::mousePress(b, Qt::LeftButton);
            QTest::qWait(10);
            QTest::mouseRelease(b, Qt::LeftButton);
        }
        report::setPreviewSink(old);
        ReportRequest::undeclaredRead = nullptr;
        delete w.data();
        QVERIFY2(UndeclaredOptions::taken().isEmpty(), qPrintable(UndeclaredOptions::taken().join(QStringLiteral(", "))));
    }

    // Every report window's print over an agency with nothing to list, its panel filled so the
    // run goes ahead, never shows nothing: the empty report its definition prints, or the frame's
    // words that there is nothing to print and no preview. (A chart shows its figures in the
    // window, and a window whose output is its workbook prints nothing.)
    void emptyResultSaysSo_data()
    {
        QTest::addColumn<QString>("name");
        registerReportWindows(windowRegistry());
        MessageRecorder rec;
        for (const QString& n : windowRegistry().names()) {
            QPointer<QWidget> w = windowRegistry().open(n);
            if (auto* r = qobject_cast<ReportWindow*>(w.data()); r && r->definition().gather && reporttests::frameButton(*r, "Executa2")->isVisibleTo(r)
                                                                 && !qobject_cast<quotas::ChartWindow*>(r))
                QTest::newRow(qPrintable(n)) << n;
            delete w.data();
        }
    }
    void emptyResultSaysSo()
    {
        QFETCH(QString, name);
        TestDb db;
        MessageRecorder rec;
        QPointer<QWidget> w = windowRegistry().open(name);
        auto* report = qobject_cast<ReportWindow*>(w.data());
        QVERIFY(report);
        report->show();
        fillPanel(*report);
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        kqtest::pressAndRelease(reporttests::frameButton(*report, "Executa2"), {}, 10);
        report::setPreviewSink(old);
        QVERIFY(reporttests::frameButton(*report, "Executa2")->isEnabled());
        const bool prints = report->definition().printsWhenEmpty;
        delete w.data();
        QCOMPARE(rec.texts(), prints ? QStringList() : QStringList{ReportWindow::nothingToPrintMessage()});
        QCOMPARE(previews, prints ? 1 : 0);
    }
};

KQ_REGISTER_TEST(TestReportOptions, "test_report_options");
#include "test_report_options.moc"
