// The contact's name that the mail log copies, unreadable: the message is still logged, with
// the name empty and the failure in the program's log under what was lost.
#include "data/dm_tab.h"
#include "mail/mail_log.h"
#include "testsupport/log_capture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

using Mail::MailLog;

class TestMailLogUnread : public QObject {
    Q_OBJECT
private slots:
    void unreadContactNameLogged();
};

void TestMailLogUnread::unreadContactNameLogged()
{
    TestDb t;
    t.exec(DbId::Main, "insert into EMACON (CODIGO, NOME, EMAIL, ORIGEM, CODORI) values (1, 'FABRICA', 'f@fab.com', 0, 0)");
    t.exec(DbId::Main, "alter table EMACON alter column NOME to KQ_NOME");
    Mail::LoggedMail m;
    m.to = "f@fab.com";
    m.subject = "Pedidos";
    kqtest::LogCapture log;
    QCOMPARE(MailLog::log(t.dm().KalmetQuib(), m), 1);
    QCOMPARE(t.scalar(DbId::Main, "select ASSUNTO from EmaEnv where ID = 1").toString(), "Pedidos");
    QVERIFY(t.scalar(DbId::Main, "select NOME from EmaEnv where ID = 1").toString().isEmpty());
    const QString logged = kqtest::LogCapture::lines().join(u'\n');
    QVERIFY2(logged.contains("the contact's name in the mail log") && logged.contains("NOME"), qPrintable(logged));
}

KQ_REGISTER_TEST(TestMailLogUnread, "test_mail_log_unread");
#include "test_mail_log_unread.moc"
