// The marked quotes' PDFs through the common e-mail window to a real SMTP server: the mail goes
// to the quote's customer with the files the quote print wrote, byte for byte; an address with
// a header line in it never reaches the server.
#include "data/session.h"
#include "mail/mail_window_002.h"
#include "platform/core/app_paths.h"
#include "platform/secrets/mail_password_store.h"
#include "printing/document_printer.h"
#include "printing/tests/quote_fixture.h"
#include "quotes/quote_mail_batch.h"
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

// Each data row seeds the quote fixture, points the CONFEMAIL settings at a local SMTP server and
// lets QuoteMailBatch turn one listed quote into a mail draft. The openMail callback stands
// between batch and server: it opens the real mail window on the draft, clicks send and passes the
// attachment paths and the end of sending back through captured locals. The checks then set the
// server's record against the PDF on disk, or against silence when the address is refused.
class TestQuoteMailSmtp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void send_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        QTest::newRow("customer's address") << "loja@central.com" << true;
        // The literal holds a real CR and LF, which inside a mail header would end the recipient
        // line and begin a Bcc line of its own.
        QTest::newRow("a header line in the address") << "a@x.com\r\nBcc: z@y.com" << false;
    }
    void send()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        printtest::SessionKeeper keep;
        TestDb db;
        printtest::seedQuote(db);
        db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = 2 where CODIGO = 7");
        db.exec(DbId::Main, "update CLIENTE set EMAIL = :E where CODIGO = 15", {{"E", address}});
        Secrets::MemoryMailPasswordStore store;
        Secrets::MailPasswordStore::install(&store);
        session().CodUsu = 0;
        // Both rows share dir_, so the row's tag gives each server its own path below it.
        SmtpTestServer server("plain", dir_.filePath(QString::fromLatin1(QTest::currentDataTag())));
        // The server has to be running before the insert below, which stores its port in the
        // settings the mail window sends with.
        QVERIFY(server.start());
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência', :E, 1, 0, '127.0.0.1', 3, 'segredo')",
                {{"P", server.port()}, {"E", SmtpTestServer::user()}});
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        QuoteMailBatch batch(db.dm(), &outputs);
        QStringList pdfs;
        bool finished = false;
        batch.openMail = [&](const MailDraft& d) {
            pdfs = d.attachments;
            TRepForDet002 w;
            w.NaoFazAss = 1;
            w.setDraft(d);
            w.show();
            // A spy records only what is emitted after it is made, so it is attached before the
            // click.
            QSignalSpy done(&w, &TRepForDet002::sendFinished);
            w.EnviaClick();
            // A refused address leaves the window not sending, and finished is then false at once
            // instead of after a 30 second wait for a signal.
            finished = w.sending() ? done.wait(30000) : false;
            // The callback reports true in both rows, so the Done expected from the batch does not
            // tell whether the mail went; finished and the server's record do.
            return true;
        };
        ListedOrder q;
        q.pedido = printtest::kQuote;
        q.codigoCliente = 15;
        q.codigoRep = 7;
        q.cliente = QStringLiteral("LOJA CENTRAL LTDA");
        q.sel = true;
        QCOMPARE(batch.send({q}), QuoteMailBatch::Outcome::Done);
        Secrets::MailPasswordStore::install(nullptr);
        QCOMPARE(pdfs.size(), 1);
        if (!sent) {
            QVERIFY(!finished);
            QVERIFY(server.messages().isEmpty());
            QVERIFY(!server.commands().contains("MAIL"));
            // The doubled backslashes match a message that shows the line break as visible
            // characters, with the address in lower case.
            QVERIFY2(rec.texts().contains(QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO: a@x.com\\r\\nbcc: z@y.com")), qPrintable(rec.texts().join(u'|')));
            return;
        }
        QVERIFY(finished);
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["rcpt_tos"].toVariant().toStringList(), QStringList{address});
        QCOMPARE(got[0]["subject"].toString(), QStringLiteral("ORC. DE: AGENCIA QUIB - 4321"));
        const QJsonArray att = got[0]["attachments"].toArray();
        QCOMPARE(att.size(), 1);
        QFile f(pdfs[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(att[0].toObject()["filename"].toString(), QFileInfo(pdfs[0]).fileName());
        // The digests are compared as text, and toHex gives lower-case digits; equal digests mean
        // the attachment arrived with the bytes of the file on disk.
        QCOMPARE(att[0].toObject()["sha256"].toString().toLatin1(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
};

KQ_REGISTER_TEST(TestQuoteMailSmtp, "test_quote_mail_smtp");
#include "test_quote_mail_smtp.moc"
