/*
 * Checks the records that a sent mail leaves: the order numbers taken from the attachments' names,
 * the flags in SitPed, and the message in EmaEnv with its rows in Anexo. collect() turns names
 * into a list and orders() turns that list into the numbers that mark() takes. The cases that
 * touch tables start from a TestDb of their own, so the IDs and counts expected below follow from
 * the rows each case inserts itself.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "mail/mail_log.h"
#include "mail/sent_order_marks.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "platform/text/cp1252.h"

#include <QtTest>

using Mail::MailLog;
using Mail::SentOrderMarks;

class TestMailRecords : public QObject {
    Q_OBJECT
private slots:
    void collect_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("orders");
        // Each name keeps its place in the list: P123 gives 123, the quote ORC7 an empty place and
        // P45 gives 45, hence "123;;45". The empty place yields no order.
        QTest::newRow("orders and a quote") << QStringList{"P123_20240101_1010.pdf", "ORC7_20240101.pdf", "P45_x.pdf"}
                                            << "123;;45" << QList<int>{123, 45};
        QTest::newRow("warranty and bonus are no orders") << QStringList{"G12_x.pdf", "B9_x.pdf", "P8.pdf"}
                                                          << ";;8" << QList<int>{8};
        // Two names without an order number still leave one separator, and "P_x.pdf" shows that
        // the P alone is not enough.
        QTest::newRow("no digits") << QStringList{"Planilha.xlsx", "P_x.pdf"} << ";" << QList<int>{};
    }
    void collect()
    {
        QFETCH(QStringList, names);
        const QString list = SentOrderMarks::collect(names);
        QTEST(list, "list");
        QTEST(SentOrderMarks::orders(list), "orders");
    }

    void marksKeepTheOtherFlag()
    {
        TestDb t;
        t.exec(DbId::Trans, "insert into SitPed (Pedido, SitCli, SitRep) values (45, 1, 0)");
        t.exec(DbId::Main, "insert into CLIENTE (CODIGO, EMAIL) values (7, 'loja@cliente.com.br')");
        QVERIFY(SentOrderMarks::toIsCustomer(t.dm().KalmetQuib(), "loja@cliente.com.br"));
        // The whole text is matched as one address, so a customer's address followed by a second
        // one is no customer.
        QVERIFY(!SentOrderMarks::toIsCustomer(t.dm().KalmetQuib(), "loja@cliente.com.br;x@y.com"));
        SentOrderMarks::mark(t.dm().KalmetQuibTransFB(), {123, 45}, false);
        // Both flags fold into one number: order 45 starts with SitCli 1 and SitRep 0, and the
        // mark adds SitRep, giving 11. Order 123 had no row and gets one with SitRep alone, giving
        // 1 until the second mark adds SitCli.
        QCOMPARE(t.scalar(DbId::Trans, "select SitCli * 10 + SitRep from SitPed where Pedido = 45").toInt(), 11);
        QCOMPARE(t.scalar(DbId::Trans, "select SitCli * 10 + SitRep from SitPed where Pedido = 123").toInt(), 1);
        SentOrderMarks::mark(t.dm().KalmetQuibTransFB(), {123}, true);
        QCOMPARE(t.scalar(DbId::Trans, "select SitCli * 10 + SitRep from SitPed where Pedido = 123").toInt(), 11);
    }

    void logWritesMessageAndAttachmentsTogether()
    {
        TestDb t;
        t.exec(DbId::Main, "insert into EMACON (CODIGO, NOME, EMAIL, ORIGEM, CODORI) values (1, 'FABRICA', 'f@fab.com', 0, 0)");
        // An old attachment with ID 4 makes the new rows start at 5, though the message itself
        // gets ID 1 in an empty EmaEnv.
        t.exec(DbId::Main, "insert into Anexo (ID, IDEmaEnv, ANEXADO) values (4, 99, 'velho')");
        Mail::LoggedMail m;
        m.to = "f@fab.com";
        m.subject = "Pedidos";
        m.body = QStringLiteral("Preço € – ação");
        m.attachmentNames = {"P1_a.pdf", "P2_b.pdf"};
        const int id = MailLog::log(t.dm().KalmetQuib(), m);
        QCOMPARE(id, 1);
        QCOMPARE(t.scalar(DbId::Main, "select NOME from EmaEnv where ID = 1").toString(), "FABRICA");
        QCOMPARE(t.scalar(DbId::Main, "select USUARIO from EmaEnv where ID = 1").toString(), "..");
        // The euro sign and the en dash exist in Windows-1252 but not in Latin-1, so a body stored
        // as Latin-1 would not come back equal.
        QCOMPARE(cp1252::decode(t.scalar(DbId::Main, "select CORPO from EmaEnv where ID = 1").toByteArray()), m.body);
        QCOMPARE(t.scalar(DbId::Main, "select list(ID || ':' || ANEXADO, '|') from (select ID, ANEXADO from Anexo where IDEmaEnv = 1 order by ID)").toString(),
                 QStringLiteral("5:C:\\RepQuib\\Email\\P1_a.pdf|6:C:\\RepQuib\\Email\\P2_b.pdf"));
        // A second data module on the same files logs the next one; nothing closes either.
        TDMTab other;
        other.setDatabase(DbId::Main, t.file(DbId::Main));
        other.connect(DbId::Main);
        QCOMPARE(MailLog::log(other.KalmetQuib(), m), 2);
        // The first module has to see the row the other one wrote, or it would take ID 2 again.
        QCOMPARE(MailLog::log(t.dm().KalmetQuib(), m), 3);
        // One old row and three messages with two attachments each make 7.
        QCOMPARE(t.scalar(DbId::Main, "select count(*) from Anexo").toInt(), 7);
        MailLog::remove(t.dm().KalmetQuib(), 2);
        QCOMPARE(t.scalar(DbId::Main, "select count(*) from Anexo where IDEmaEnv = 2").toInt(), 0);
        QCOMPARE(t.scalar(DbId::Main, "select count(*) from EmaEnv").toInt(), 2);
    }

    void failedLogLeavesNothing()
    {
        TestDb t;
        Mail::LoggedMail m;
        m.to = "x@y.com";
        m.attachmentNames = {QString(200, 'a')}; // fits after the cut; force a failure instead:
        t.exec(DbId::Main, "create exception KQ_NO 'no'");
        // The trigger fails the attachment's insert, so a message row written in the same log call
        // has to be undone with it.
        t.exec(DbId::Main, "create trigger KQ_ANEXO_NO for Anexo before insert as begin exception KQ_NO; end");
        QVERIFY_THROWS_EXCEPTION(DbError, MailLog::log(t.dm().KalmetQuib(), m));
        QCOMPARE(t.scalar(DbId::Main, "select count(*) from EmaEnv").toInt(), 0);
    }
};

KQ_REGISTER_TEST(TestMailRecords, "test_mail_records");
#include "test_mail_records.moc"
