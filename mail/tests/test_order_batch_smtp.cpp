#include "batch_fixture.h"

#include "mail/mail_window_002.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Mail::OrderBatchSender;
using kqtest::SmtpTestServer;
using namespace batchtest;

class TestOrderBatchSmtp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    kqtest::TestCertificates certs_;

private slots:
    void initTestCase()
    {
        certs_ = kqtest::makeTestCertificates(dir_.filePath("certs"));
        QVERIFY2(certs_.ok, qPrintable(certs_.error));
    }

    // The batch through the real e-mail window to a real server: each mail carries exactly
    // the files the batch made, byte for byte, and only the sent company mail marks.
    void batchThroughTheMailWindow()
    {
        BatchRun run;
        Secrets::MemoryMailPasswordStore store;
        Secrets::MailPasswordStore::install(&store);
        SmtpTestServer server("starttls", dir_.filePath("out"), certs_.cert, certs_.key);
        QVERIFY(server.start());
        run.db.exec(DbId::Main,
                    "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                    "values ('SEM USUARIO', :P, 'Agência', :E, 1, 1, '127.0.0.1', 3, :S)",
                    {{"P", server.port()}, {"E", SmtpTestServer::user()}, {"S", SmtpTestServer::password()}});

        QList<QMap<QString, QByteArray>> madeFiles; // name -> sha256, per mail, as attached
        OrderBatchSender s = run.sender();
        s.mail = [&](const MailDraft& d) {
            QMap<QString, QByteArray> files;
            QFile list(AppPaths::emailDir() + '/' + OrderBatchSender::attachmentListName(0));
            if (list.open(QIODevice::ReadOnly))
                for (const QByteArray& line : list.readAll().split('\n')) {
                    QFile f(QString::fromLatin1(line.trimmed()));
                    if (!line.trimmed().isEmpty() && f.open(QIODevice::ReadOnly))
                        files.insert(QFileInfo(f).fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
                }
            madeFiles << files;
            TRepForDet002 w;
            w.limits.caFile = certs_.caFile;
            w.setDraft(d);
            w.show();
            QSignalSpy done(&w, &TRepForDet002::sendFinished);
            w.EnviaClick();
            if (!done.wait(30000))
                return MailOutcome::NotSent;
            return w.outcome();
        };
        const OrderBatchSender::Result r = s.send(batchRows({{102, 20}, {101, 10}}));
        Secrets::MailPasswordStore::install(nullptr);

        QCOMPARE(r.marked, QList<int>({101, 102}));
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 4); // two companies, two customer copies
        QCOMPARE(madeFiles.size(), 4);
        const QStringList subjects{"Remessa de Pedidos"};
        for (int m = 0; m < got.size(); ++m) {
            QCOMPARE(got[m].value("subject").toString(), QString("Remessa de Pedidos"));
            QMap<QString, QByteArray> sent;
            for (const QJsonValue& a : got[m].value("attachments").toArray())
                sent.insert(a.toObject().value("filename").toString(), a.toObject().value("sha256").toString().toLatin1());
            QCOMPARE(sent, madeFiles[m]);
        }
        QCOMPARE(madeFiles[0].size(), 1); // company 10: its PDF
        QCOMPARE(madeFiles[2].size(), 2); // company 20: PDF and workbook
        QCOMPARE(run.bordero(101), 2);
        QCOMPARE(run.bordero(102), 2);
        QCOMPARE(orderSnapshot(run.db.dm().KalmetQuib(), 101), run.before.value(101));
    }
};

KQ_REGISTER_TEST(TestOrderBatchSmtp, "test_order_batch_smtp");
#include "test_order_batch_smtp.moc"
