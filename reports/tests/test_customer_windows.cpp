// The customer analysis windows: a refused period gathers nothing, says so and leaves the
// buttons usable; the problems of a run come in one message after it.
#include "customer_analysis_fixture.h"
#include "frame_part.h"

#include "platform/report/report_preview.h"
#include "reports/customers/birthdays_150.h"
#include "reports/customers/collection_movement_146.h"
#include "reports/customers/customer_contacts_144.h"
#include "reports/customers/customer_debts_081.h"
#include "reports/customers/customer_export_149.h"
#include "reports/customers/customer_share_127.h"
#include "reports/customers/last_purchase_119.h"
#include "reports/customers/no_purchase_123.h"
#include "reports/customers/products_per_customer_126.h"
#include "reports/customers/quantity_ceilings_121.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace reports;
using namespace reporttests;

namespace {

using Make = std::function<ReportWindow*()>;

// Hands a data row the way to build its window, not the window: the row is written before the test
// has seeded its database. The caller owns what it gets.
template <class W>
Make make()
{
    return [] { return static_cast<ReportWindow*>(new W); };
}

} // namespace

// Needed before the first addColumn<Make>, as QtTest stores the makers as meta types.
Q_DECLARE_METATYPE(Make)

class TestCustomerWindows : public QObject {
    Q_OBJECT
private slots:
    // Two kinds of refusal: text that is no date, such as 31/02, month 13 or plain letters, and an
    // end before the start. Either end being wrong is enough; in "127 no date" only the first one
    // is.
    void refusedPeriod_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("081 no date") << make<TRepForDet081>() << "31/02/2026" << "31/03/2026";
        QTest::newRow("081 end first") << make<TRepForDet081>() << "10/03/2026" << "01/03/2026";
        QTest::newRow("119 no date") << make<TRepForDet119>() << "01/13/2025" << "31/12/2025";
        QTest::newRow("121 no date") << make<TRepForDet121>() << "aa/bb/cccc" << "31/12/2025";
        QTest::newRow("126 end first") << make<TRepForDet126>() << "31/12/2025" << "01/12/2025";
        QTest::newRow("127 no date, sheet too") << make<TRepForDet127>() << "31/13/2025" << "31/12/2025";
        QTest::newRow("123 end first, sheet too") << make<TRepForDet123>() << "02/12/2025" << "01/12/2025";
        QTest::newRow("149 no date") << make<TRepForDet149>() << "32/12/2025" << "31/12/2025";
        // The year counts in the comparison: by day and month alone 20/12 would come after 20/01,
        // but 20/12/2024 is earlier than 20/01/2025.
        QTest::newRow("150 end first") << make<TRepForDet150>() << "20/01/2025" << "20/12/2024";
    }
    void refusedPeriod()
    {
        QFETCH(Make, make);
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestDb db;
        seedAgency(db);
        MessageRecorder rec;
        std::unique_ptr<ReportWindow> w(make());
        w->show();
        w->setPeriodText(from, to);
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        w->Executa2Click();
        // The workbook is tried too wherever its button is there and visible, hence the window is
        // shown beforehand: in a hidden window no button counts as visible.
        if (reporttests::frameButton(*w, "SpeedButton2") && reporttests::frameButton(*w, "SpeedButton2")->isVisible())
            w->SpeedButton2Click();
        report::setPreviewSink(old);
        // One message or two, depending on whether the workbook was tried as well, so the number
        // is left open and each text is compared instead.
        QVERIFY(rec.texts().size() >= 1);
        for (const QString& t : rec.texts())
            QCOMPARE(t, PeriodCheck::invalidMessage());
        // Neither attempt may leave a result, since the period is refused before anything is
        // gathered.
        QVERIFY(!w->lastResult().has_value());
        QCOMPARE(previews, 0);
        QVERIFY(reporttests::frameButton(*w, "Executa2")->isEnabled());
        if (reporttests::frameButton(*w, "SpeedButton2"))
            QVERIFY(reporttests::frameButton(*w, "SpeedButton2")->isEnabled());
    }

    // A window without a period runs on the button alone.
    void runWithoutPeriod()
    {
        TestDb db;
        seedAgency(db);
        MessageRecorder rec;
        TRepForDet144 w;
        w.show();
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        w.Executa2Click();
        report::setPreviewSink(old);
        // No period is set and none may be asked for: the run has to go through without a single
        // message and show exactly one report.
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(previews, 1);
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    }

    // A run without a collection says so before anything is gathered.
    void collectionCheckedFirst()
    {
        TestDb db;
        seedAgency(db);
        MessageRecorder rec;
        TRepForDet146 w;
        w.show();
        // The company is given so that the collection is the only thing wanting; otherwise the
        // message could be about something else.
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA CALCADOS"));
        w.SpeedButton2Click();
        QCOMPARE(rec.texts(), QStringList{collectionMovement::noCollectionMessage()});
        QVERIFY(!w.lastResult().has_value());
        // The early refusal must give the button back just as a finished run does, or the clerk
        // could not try again after choosing a collection.
        QVERIFY(reporttests::frameButton(w, "SpeedButton2")->isEnabled());
    }

    // The instalment whose customer is gone is named once, after the report.
    void problemsAfterTheRun()
    {
        TestDb db;
        seedAgency(db);
        // Order 2003 exists, but its customer 99 does not: the instalments below lead to an order
        // and from there to nobody.
        insertCustomerOrder(db, {2003, 1, 99, "2025-11-03", 100, 0, 0, 1, 5});
        // Two instalments of the same order, so the test can tell one message for the run from one
        // message per problem.
        for (int seq : {1, 2})
            db.exec(DbId::Trans,
                    QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO,"
                                   " CODCLI, CODVEN, TIPO) values (1, :s, :d, 10, 2003, 0, 0, 99, 5, 0)"),
                    {{":s", seq}, {":d", day(10, 12, 2025)}});
        MessageRecorder rec;
        TRepForDet081 w;
        w.show();
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        report::PreviewSink old = report::setPreviewSink([](const report::PreparedReport&) {});
        w.Executa2Click();
        report::setPreviewSink(old);
        // Exactly one message although there are two problems: they are gathered during the run
        // and said together.
        QCOMPARE(rec.texts().size(), 1);
        // Each instalment has its own line in that message, so the order's number stands in it
        // twice.
        QCOMPARE(rec.texts().value(0).count(QStringLiteral("ERRO NO PEDIDO: 2003")), 2);
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    }
};

// The .moc follows because the test class, with its Q_OBJECT, is declared in this .cpp.
KQ_REGISTER_TEST(TestCustomerWindows, "test_customer_windows");
#include "test_customer_windows.moc"
