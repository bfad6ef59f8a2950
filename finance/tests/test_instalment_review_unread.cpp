// The instalments panel after a posting, its reads and writes failing: said, never an invoice
// shown without instalments nor a deletion that silently did not happen.
#include "data/db_error.h"
#include "finance/instalment_review_panel.h"
#include "posting_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace postingfixture;

class TestInstalmentReviewUnread : public QObject {
    Q_OBJECT
private slots:
    void failureSaid_data();
    void failureSaid();
};

void TestInstalmentReviewUnread::failureSaid_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("engineWords");
    QTest::addColumn<int>("listed");
    // The last column is the number of rows the table must show: none when the list cannot be
    // read, all 3 when the deletion is refused.
    QTest::newRow("the list on opening") << "open" << "DOCUMENTO" << 0;
    QTest::newRow("an instalment deleted") << "delete" << "parcela protegida" << 3;
}

void TestInstalmentReviewUnread::failureSaid()
{
    QFETCH(QString, step);
    QFETCH(QString, engineWords);
    QFETCH(int, listed);
    TestDb db;
    seedBasics(db, {1, 0, 0, 5});
    seedOrder(db, {});
    MessageRecorder rec;
    rec.queueAnswers({Messages::Answer::Yes});
    // The three instalments are stored before the failure is planted, so it is the panel that
    // meets it and not the posting.
    QCOMPARE(InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("NF-77"), QStringLiteral("300,00"))).instalments.size(), 3);
    if (step == u"open") {
        // Renaming the column breaks a statement that names DOCUMENTO, while the rows stay and can
        // still be counted.
        db.exec(DbId::Trans, QStringLiteral("alter table DEBCLI alter column DOCUMENTO to KQ_DOCUMENTO"));
    } else {
        // The trigger names the exception, so the exception has to exist first.
        db.exec(DbId::Trans, QStringLiteral("create exception KQ_KEEP 'parcela protegida'"));
        db.exec(DbId::Trans, QStringLiteral("create trigger KQ_KEEP_ROW for DEBCLI before delete as begin exception KQ_KEEP; end"));
    }
    InstalmentReviewPanel panel(db.dm(), nullptr);
    // Drops what the posting may have said, so the texts checked below come from the panel.
    rec.clear();
    kqtest::LogCapture log;
    panel.open({100, kCompany, kCustomer, kSeller, QStringLiteral("NF-77"), QStringLiteral("10/01/2025"), QStringLiteral("30/60/90"),
                QStringLiteral("EMPRESA DOIS LTDA")});
    if (step == u"delete") {
        // Opening must be silent in this case, or its message could pass for that of the deletion.
        QVERIFY(rec.texts().isEmpty());
        kqtest::pressAndRelease(panel.DelDeb, {}, 50);
    }
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), engineWords, log);
    QCOMPARE(panel.model()->rowCount(), listed);
    // count(*) names no column, so it works after the rename too; 3 shows that neither failure
    // lost a row.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 3);
}

KQ_REGISTER_TEST(TestInstalmentReviewUnread, "test_instalment_review_unread");
#include "test_instalment_review_unread.moc"
