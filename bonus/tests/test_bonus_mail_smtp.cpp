// The marked bonuses' PDFs through the common e-mail window to a real SMTP server: the mail
// goes to the last bonus's company with a copy to its customer, with the files the print wrote,
// byte for byte.
#include "bonus/bonus_lookup_087.h"
#include "data/session.h"
#include "mail/mail_window_002.h"
#include "orders/tests/fake_document_outputs.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::SmtpTestServer;

class TestBonusMailSmtp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void companyWithCustomerCopy()
    {
        session() = Session{};
        TestDb db;
        db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (3, 'LOJA', 'Loja@Cliente.com')");
        db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO, EMAIL) values (7, 'FABRICA', 1, 'bonus@fabrica.com')");
        for (int b : {60, 61})
            db.exec(DbId::Main, "insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) values (:P, 3, 7, :D)",
                    {{"P", b}, {"D", QDate::currentDate()}});
        Secrets::MemoryMailPasswordStore store;
        Secrets::MailPasswordStore::install(&store);
        SmtpTestServer server("plain", dir_.filePath("out"));
        QVERIFY(server.start());
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência', :E, 1, 0, '127.0.0.1', 3, 'segredo')",
                {{"P", server.port()}, {"E", SmtpTestServer::user()}});
        // PDFs of the print, each with bytes of its own
        FakeDocumentOutputs outputs;
        QStringList written;
        outputs.onPrint = [&](int, const OutputRequest& r) {
            const QString path = dir_.filePath(QStringLiteral("B%1_19122026101010.pdf").arg(r.number));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return OutputOutcome{false, {}, f.errorString()};
            QByteArray bytes("%PDF-1.4\n");
            for (int i = 0; i < 3000; ++i)
                bytes += char((i * r.number) % 256);
            f.write(bytes);
            written << path;
            return OutputOutcome{true, path, {}};
        };
        MessageRecorder rec;
        BonusMailBatch batch(db.dm(), &outputs);
        bool finished = false;
        batch.openMail = [&](const MailDraft& d) {
            TRepForDet002 w;
            w.NaoFazAss = 1;
            w.setDraft(d);
            w.show();
            QSignalSpy done(&w, &TRepForDet002::sendFinished);
            w.EnviaClick();
            finished = w.sending() ? done.wait(30000) : false;
            return true;
        };
        QList<ListedOrder> marked;
        for (int b : {60, 61}) {
            ListedOrder r;
            r.pedido = b;
            r.sel = true;
            marked << r;
        }
        QCOMPARE(batch.send(marked), ListMailBatch::Outcome::Done);
        Secrets::MailPasswordStore::install(nullptr);
        QVERIFY2(finished, qPrintable(rec.texts().join(u'|')));
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        QStringList rcpt = got[0]["rcpt_tos"].toVariant().toStringList();
        QCOMPARE(rcpt, (QStringList{"bonus@fabrica.com", "loja@cliente.com"})); // checked and lower-cased
        QCOMPARE(got[0]["subject"].toString(), QStringLiteral("Bonificação"));
        const QJsonArray att = got[0]["attachments"].toArray();
        QCOMPARE(att.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QFile f(written[i]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(att[i].toObject()["filename"].toString(), QFileInfo(written[i]).fileName());
            QCOMPARE(att[i].toObject()["sha256"].toString().toLatin1(),
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
    }
};

KQ_REGISTER_TEST(TestBonusMailSmtp, "test_bonus_mail_smtp");
#include "test_bonus_mail_smtp.moc"
