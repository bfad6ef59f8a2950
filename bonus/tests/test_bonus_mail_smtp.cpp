// The marked bonuses' PDFs, made by the document printer, through the common e-mail window to a
// real SMTP server: the mail goes to the last bonus's company with a copy to its customer, with
// the files the print wrote, byte for byte; a bonus whose layout has no model is named and left
// out.
#include "bonus/bonus_lookup_087.h"
#include "data/session.h"
#include "mail/mail_window_002.h"
#include "printing/document_printer.h"
#include "printing/tests/bonus_fixture.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::SmtpTestServer;

// Follows three marked bonuses from the printer to the mail server and compares what arrives with
// what was written. The batch prints each bonus and hands a draft to openMail, where the test
// drives a real mail window and keeps the draft's attachment paths. The server's record of the
// message is then checked for recipients, subject and the hash of each file. Bonus 124 sits
// between two printable ones, so the run also shows that a failed print does not stop those after
// it.
class TestBonusMailSmtp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void companyWithCustomerCopy()
    {
        printtest::SessionKeeper keep;
        // No user is logged in; the mail settings stored below are accordingly those of 'SEM
        // USUARIO'.
        session().CodUsu = 0;
        TestDb db;
        // bonus 123 of customer 15 at company 7 (layout 1); 124 at company 8, whose layout 13 has
        // no model; 125 as 123
        printtest::seedBonus(db, 3, 0);
        db.exec(DbId::Main, "update CLIENTE set EMAIL = 'Loja@Cliente.com' where CODIGO = 15");
        db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = 1, EMAIL = 'bonus@fabrica.com' where CODIGO = 7");
        db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO, TIPEND, EMAIL) values (8, 'OUTRA', 13, 0, 'outra@fabrica.com')");
        for (const auto& [bonus, company] : {std::pair{124, 8}, std::pair{125, 7}})
            db.exec(DbId::Main,
                    "insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, CODIGOVENDEDOR, DATAPEDIDO, "
                    "VALORPEDIDO, PEDSEQREP) values (:P, 15, :C, 3, 4, '2026-03-02', 10, 1)",
                    {{"P", bonus}, {"C", company}});
        Secrets::MemoryMailPasswordStore store;
        // The store is a local whose address is installed, hence the withdrawal with nullptr once
        // the batch has been sent.
        Secrets::MailPasswordStore::install(&store);
        SmtpTestServer server("plain", dir_.filePath("out"));
        QVERIFY(server.start());
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência', :E, 1, 0, '127.0.0.1', 3, 'segredo')",
                {{"P", server.port()}, {"E", SmtpTestServer::user()}});
        DocumentPrinter outputs(&db.dm());
        QStringList written;
        MessageRecorder rec;
        // Queued before the send, because the question comes up inside batch.send.
        rec.queueAnswers({Messages::Answer::Yes}); // two companies: all to the last one's
        BonusMailBatch batch(db.dm(), &outputs);
        bool finished = false;
        batch.openMail = [&](const MailDraft& d) {
            written = d.attachments;
            TRepForDet002 w;
            w.NaoFazAss = 1;
            w.setDraft(d);
            w.show();
            // The spy has to exist before the click, or a send that finishes quickly would go
            // unseen.
            QSignalSpy done(&w, &TRepForDet002::sendFinished);
            w.EnviaClick();
            // If the click started no send there is no signal to wait for: finished stays false
            // and the check after the batch shows the recorded messages.
            finished = w.sending() ? done.wait(30000) : false;
            return true;
        };
        QList<ListedOrder> marked;
        for (int b : {123, 124, 125}) {
            ListedOrder r;
            r.pedido = b;
            r.sel = true;
            marked << r;
        }
        QCOMPARE(batch.send(marked), ListMailBatch::Outcome::Done);
        Secrets::MailPasswordStore::install(nullptr);
        QVERIFY2(finished, qPrintable(rec.texts().join(u'|')));
        // 124 is missing because it was not printed. The last bonus is then 125, of company 7,
        // whose address is the first recipient below.
        QCOMPARE(batch.sent(), (QList<int>{123, 125}));
        QVERIFY2(rec.texts().contains(QStringLiteral("BONIFICAÇÕES NÃO ENVIADAS:\nBONIFICAÇÃO 124 NÃO IMPRESSA - "
                                                    "o layout 13 com o tipo de endereço 0 não tem modelo de impressão")), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(written.size(), 2);
        for (const QString& pdf : written)
            QVERIFY2(QFileInfo(pdf).fileName().startsWith(QStringLiteral("B12")), qPrintable(pdf));
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        QStringList rcpt = got[0]["rcpt_tos"].toVariant().toStringList();
        QCOMPARE(rcpt, (QStringList{"bonus@fabrica.com", "loja@cliente.com"})); // checked and lower-cased
        QCOMPARE(got[0]["subject"].toString(), QStringLiteral("Bonificação"));
        const QJsonArray att = got[0]["attachments"].toArray();
        QCOMPARE(att.size(), 2);
        // Attachments are compared by position, so they must arrive in the order in which the
        // draft listed them.
        for (int i = 0; i < 2; ++i) {
            QFile f(written[i]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(att[i].toObject()["filename"].toString(), QFileInfo(written[i]).fileName());
            // The file is read back from disk and hashed here, so a single changed byte in transit
            // would give another digest.
            QCOMPARE(att[i].toObject()["sha256"].toString().toLatin1(),
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
    }
};

KQ_REGISTER_TEST(TestBonusMailSmtp, "test_bonus_mail_smtp");
#include "test_bonus_mail_smtp.moc"
