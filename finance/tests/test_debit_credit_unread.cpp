// The agency's name of the debit/credit heading, unreadable: the report is still made, with
// the name left out and the failure in the program's log under what was lost.
#include "debcre_fixture.h"
#include "finance/debit_credit_report.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/log_capture.h"
#include "testsupport/seed.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace debcretest;

class TestDebitCreditUnread : public QObject {
    Q_OBJECT
private slots:
    void unreadAgencyNameLogged();
};

void TestDebitCreditUnread::unreadAgencyNameLogged()
{
    TestDb db;
    kqtest::seed::agency(db, 1, QStringLiteral("AGENCIA MODELO"));
    seedSellers(db);
    seedJanuary(db);
    db.exec(DbId::Trans, QStringLiteral("alter table USUARIO alter column NOME to KQ_NOME"));
    kqtest::LogCapture log;
    const DebitCreditRequest r{"01/01/2024", "31/01/2024", 0, "SEM FILTRO", DebitCreditRequest::Open};
    const report::PreparedReport pages = DebitCreditReport(db.dm(), 1).prepare(r, QDate(2024, 2, 10));
    QVERIFY(pages.pageCount() > 0);
    QVERIFY(reporttest::item(pages, "01/01/2024 A 31/01/2024"));
    QVERIFY(!reporttest::item(pages, "AGENCIA MODELO"));
    const QString logged = kqtest::LogCapture::lines().join(u'\n');
    QVERIFY2(logged.contains("the agency's name in the debit/credit heading") && logged.contains("NOME"), qPrintable(logged));
}

KQ_REGISTER_TEST(TestDebitCreditUnread, "test_debit_credit_unread");
#include "test_debit_credit_unread.moc"
