// The commission report windows on the frame: a run on the user's word previews the statement of
// the filtered seller, or hands its PDF to the e-mail window; the stored option is shown when the
// window opens; an empty period prints nothing.
#include "commission_fixture.h"
#include "frame_part.h"

#include "data/parameters.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "reports/commissions/commission_comparison_131.h"
#include "reports/commissions/commission_reports.h"
#include "reports/frame/report_run.h"
#include "reports/commissions/commission_forecast_063.h"
#include "reports/commissions/seller_commission_078.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

using namespace commissiontest;

namespace {

}

class TestCommissionWindows : public QObject {
    Q_OBJECT
private slots:
    void statementWindow()
    {
        TestDb db;
        seedMarch(db);
        ParameterRow::update(db.dm(), 1, [](ParString& p) { p.setSwitch(ParPos::DebCre, true); });
        MessageRecorder rec;
        kqtest::MailWindowDouble::install(MailOutcome::Sent);
        TRepForDet078 w;
        w.show();
        QVERIFY(w.check(QStringLiteral("DebCre"))->isChecked());
        QVERIFY(w.check(QStringLiteral("ValPed"))->isChecked());
        w.setPeriodText(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("PEDRO ALVES"));
        int pages = 0;
        report::PreviewSink old = report::setPreviewSink([&pages](const report::PreparedReport& p) { pages = p.pageCount(); });
        w.Executa2Click();
        QCOMPARE(pages, 1);
        QVERIFY(w.lastResult());
        QCOMPARE(w.lastResult()->rows.rows.size(), size_t(2));

        // by e-mail: the PDF and its list are written, no preview
        pages = 0;
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(pages, 0);
        const QStringList pdfs = QDir(AppPaths::emailDir()).entryList({QStringLiteral("ComVen_PEDRO_ALVES_*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QStringLiteral("pedro@agencia.com"));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.body, QStringLiteral("RELAÇÃO DE COMISSÃO"));
        windowRegistry().unregisterFactory(QString::fromLatin1(MailHandoff::kWindowName));

        // a period without movements prints nothing
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(false);
        w.setPeriodText(QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020"));
        report::setPreviewSink([&pages](const report::PreparedReport&) { ++pages; });
        w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(pages, 0);
    }

    // A run's statements do not grow with its rows: ten times the orders and movements read
    // with the same statements.
    void statementsPerRun_data()
    {
        QTest::addColumn<int>("report");
        QTest::newRow("078") << 0;
        QTest::newRow("063") << 1;
        QTest::newRow("131") << 2;
    }
    void statementsPerRun()
    {
        QFETCH(int, report);
        const reports::ReportDefinition& def = report == 0   ? CommissionReports::statement078()
                                               : report == 1 ? CommissionReports::forecast063()
                                                             : CommissionReports::comparison131();
        TestDb db;
        seedMarch(db);
        // a company whose products' rates decide, from the first run on
        company(db, 3, QStringLiteral("SEM TAXA"));
        order(db, {.pedido = 199, .company = 3});
        reports::ReportRequest req;
        req.from = {2024, 3, 1};
        req.to = {2024, 3, 31};
        req.filters.insert(QStringLiteral("seller"), {7, {}, QStringLiteral("PEDRO ALVES")});
        auto statements = [&] {
            reports::ReportRun run(db.dm(), req);
            const reports::ReportResult r = reports::gather(def, run);
            return std::pair(run.statements(), r.rows.rows.size());
        };
        const auto few = statements();
        for (int p = 200; p < 220; ++p) {
            order(db, {.pedido = p, .company = 3 - p % 2, .perComVen = 5});
            item(db, {.pedido = p, .produto = QStringLiteral("A")});
            movement(db, {.pedido = p, .company = 2, .comVendedor = 10});
        }
        const auto many = statements();
        QVERIFY(many.second > few.second);
        QCOMPARE(many.first, few.first);
    }

    // The forecast and the comparison print even an empty period, titles and zero totals.
    void emptyPeriods()
    {
        TestDb db;
        MessageRecorder rec;
        int shown = 0;
        report::PreviewSink old = report::setPreviewSink([&shown](const report::PreparedReport& p) { shown += p.pageCount(); });
        {
            TRepForDet063 f;
            f.show();
            f.Executa2Click();
        }
        {
            TRepForDet131 c;
            c.show();
            c.Executa2Click();
        }
        report::setPreviewSink(old);
        QCOMPARE(shown, 2);
    }
};

KQ_REGISTER_TEST(TestCommissionWindows, "test_commission_windows");
#include "test_commission_windows.moc"
