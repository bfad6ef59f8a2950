// The quote look-up's mail: the look-up follows what the e-mail window says went.
#include "orders/model/sales_document_kind.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/list_mail_seed.h"
#include "quotes/quote_lookup_006.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <QtTest>

class TestQuoteLookupMail : public QObject {
    Q_OBJECT
private slots:
    // The quote look-up leaves QOrcCap on the last quote mailed, and where it was when the
    // e-mail window says nothing went.
    void lookupFollowsTheMailWindowsResult_data()
    {
        QTest::addColumn<bool>("mailWent");
        QTest::newRow("sent") << true;
        QTest::newRow("not sent") << false;
    }
    void lookupFollowsTheMailWindowsResult()
    {
        QFETCH(bool, mailWent);
        TestDb db;
        listmail::seed(db, SalesDocumentKind::quote(), 1);
        MessageRecorder rec;
        FakeDocumentOutputs out;
        out.onPrint = [&](int, const OutputRequest& r) { return OutputOutcome{true, QStringLiteral("/e/%1.pdf").arg(r.number), {}}; };
        TRepForDet006 w;
        w.setOutputs(&out);
        int opened = 0;
        w.openMail = [&](const MailDraft&) { return ++opened, mailWent; };
        w.show();
        QCOMPARE(w.chosenQuote(), 33); // the last one listed
        w.toggleMark(0);
        w.toggleMark(1);
        w.CadGruCliClick();
        QCOMPARE(opened, 1);
        QCOMPARE(w.chosenQuote(), mailWent ? 32 : 33);
        QCOMPARE(w.marked().size(), 2);
    }
};

KQ_REGISTER_TEST(TestQuoteLookupMail, "test_quote_lookup_mail");
#include "test_quote_lookup_mail.moc"
