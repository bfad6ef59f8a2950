// A mail to one customer carrying orders of several customers marks as sent to the customer
// only the orders of the customer it went to; a mark that fails is said.
#include "data/db_error.h"
#include "mail/mail_dispatch.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

class TestCustomerMailMarks : public QObject {
    Q_OBJECT
private slots:
    void onlyTheRecipientsOrders()
    {
        TestDb t;
        t.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (1, 'A', 'A@Loja.com ')");
        t.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (2, 'B', 'b@loja.com')");
        for (const auto& [p, c] : QList<QPair<int, int>>{{10, 1}, {11, 2}, {12, 1}})
            t.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE) values (:P, :C)", {{"P", p}, {"C", c}});
        Mail::OutgoingMail m;
        m.to = "a@loja.com";
        m.attachmentNames = {"P10_A.pdf", "P11_B.pdf", "P12_A.pdf"};
        Mail::MailDispatch::recordSent(t.dm(), m, 0);
        QCOMPARE(t.scalar(DbId::Trans, "select list(PEDIDO || ':' || SITCLI || SITREP) from SITPED").toString(),
                 QStringLiteral("10:10,12:10"));
        // to a company every attached order is marked as sent to it
        m.to = "fabrica@x.com";
        Mail::MailDispatch::recordSent(t.dm(), m, 0);
        QCOMPARE(t.scalar(DbId::Trans, "select count(*) from SITPED where SITREP = 1").toInt(), 3);
    }

    // A mark the database refuses after the mail went: the user is told which orders stay
    // unmarked and why; none of the mail's orders is marked.
    void failedMarkIsSaid()
    {
        TestDb t;
        t.exec(DbId::Trans, "create exception NO_SIT 'situação travada'");
        t.exec(DbId::Trans, "create trigger SITPED_NO for SITPED before insert as begin "
                            "if (new.PEDIDO = 12) then exception NO_SIT; end");
        MessageRecorder rec;
        Mail::OutgoingMail m;
        m.to = "fabrica@x.com";
        m.attachmentNames = {"P10_A.pdf", "P12_A.pdf"};
        QCOMPARE(Mail::MailDispatch::recordSent(t.dm(), m, 0), (QList<int>{10, 12}));
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().constFirst().startsWith(
                     "O E-MAIL FOI ENVIADO, MAS ESTES PEDIDOS NÃO FORAM MARCADOS COMO ENVIADOS: 10, 12\n"),
                 qPrintable(rec.texts().constFirst()));
        QCOMPARE(t.scalar(DbId::Trans, "select count(*) from SITPED").toInt(), 0);
        // all marked: nothing to say
        m.attachmentNames = {"P10_A.pdf"};
        rec.clear();
        QCOMPARE(Mail::MailDispatch::recordSent(t.dm(), m, 0), QList<int>{});
        QCOMPARE(rec.texts(), QStringList{});
    }
};

KQ_REGISTER_TEST(TestCustomerMailMarks, "test_customer_mail_marks");
#include "test_customer_mail_marks.moc"
