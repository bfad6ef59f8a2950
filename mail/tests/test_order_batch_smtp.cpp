#include "batch_fixture.h"
#include "fake_opener.h"

#include "mail/mail_window_002.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/child_kill.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"

#include "data/db_error.h"
#include "mail/mail_dispatch.h"
#include "mail/order_send_list.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <thread>

using Mail::OrderBatchSender;
using kqtest::SmtpTestServer;
using namespace batchtest;

namespace {

// The batch's draft through the real e-mail window, sent with its send button; the outcome
// once the window has finished (NotSent when it did not finish within `waitMs`).
MailOutcome sendThroughWindow(const MailDraft& d, const QString& caFile, std::function<QString()> askPassword = {}, int waitMs = 30000)
{
    TRepForDet002 w;
    w.limits.caFile = caFile;
    if (askPassword)
        w.askPassword = std::move(askPassword);
    w.setDraft(d);
    w.show();
    QSignalSpy done(&w, &TRepForDet002::sendFinished);
    w.EnviaClick();
    if (!done.wait(waitMs))
        return MailOutcome::NotSent;
    return w.outcome();
}

// The agency's mail account on the local server over STARTTLS; an empty password is asked.
void accountOn(BatchRun& run, const SmtpTestServer& server, const QString& password)
{
    run.db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência', :E, 1, 1, '127.0.0.1', 3, :S)",
                {{"P", server.port()}, {"E", SmtpTestServer::user()}, {"S", password}});
}

} // namespace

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
        accountOn(run, server, SmtpTestServer::password());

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
            return sendThroughWindow(d, certs_.caFile);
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

    // Without a keyring the password typed at the first mail serves the whole batch (two
    // company mails and three customer copies) and is stored nowhere; why it is asked is told
    // once.
    void noKeyringAsksOnceForTheBatch()
    {
        BatchRun run;
        Secrets::MemoryMailPasswordStore store;
        store.available = false;
        Secrets::MailPasswordStore::install(&store);
        SmtpTestServer server("starttls", dir_.filePath("once"), certs_.cert, certs_.key);
        QVERIFY(server.start());
        accountOn(run, server, QStringLiteral(""));
        int asked = 0;
        OrderBatchSender s = run.sender();
        s.mail = [&](const MailDraft& d) {
            return sendThroughWindow(d, certs_.caFile, [&] {
                ++asked;
                return SmtpTestServer::password();
            });
        };
        const OrderBatchSender::Result r = s.send(batchRows({{101, 10}, {104, 10}, {103, 30}}));
        Secrets::MailPasswordStore::install(nullptr);
        QCOMPARE(r.marked, QList<int>({101, 104, 103}));
        QCOMPARE(server.messages().size(), 5);
        QCOMPARE(asked, 1);
        QCOMPARE(run.rec.texts().count(QStringLiteral("ESTE COMPUTADOR NÃO TEM CHAVEIRO DE SENHAS - INFORME A SENHA DO EMAIL")), 1);
        QCOMPARE(store.size(), 0);
        QVERIFY(!Mail::TypedPasswordScope::active());
        QCOMPARE(run.db.scalar(DbId::Main, "select SENHA from CONFEMAIL").toString(), QString());
    }

    void companyMailThroughTheDesktop_data()
    {
        QTest::addColumn<QString>("code"); // the desktop opener's exit code, or "missing"
        QTest::addColumn<bool>("handed");
        QTest::newRow("0 opened") << "0" << true;
        QTest::newRow("4 failure") << "4" << false;
        QTest::newRow("no opener") << "missing" << false;
    }
    // The company's mail handed to the desktop ("Outlook" in the e-mail window): its orders are
    // marked sent, and the mail logged, only when the opener took the draft; otherwise the
    // order stays to be sent and is offered again.
    void companyMailThroughTheDesktop()
    {
        QFETCH(QString, code);
        QFETCH(bool, handed);
        BatchRun run;
        run.db.exec(DbId::Main,
                    "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                    "values ('SEM USUARIO', 25, 'Agência', 'agencia@quib.com', 0, 0, '127.0.0.1', 3, '')");
        mailtest::FakeOpener opener(code);
        QStringList said;
        OrderBatchSender s = run.sender();
        s.noCustomerCopies = true;
        s.mail = [&](const MailDraft& d) {
            TRepForDet002 w;
            w.setDraft(d);
            w.show();
            w.activateWindow();
            if (!QTest::qWaitForWindowActive(&w))
                return MailOutcome::NotSent;
            run.rec.clear();
            QTest::mousePress(w.SpeedButton13, Qt::LeftButton);
            QTest::qWait(0);
            QTest::mouseRelease(w.SpeedButton13, Qt::LeftButton);
            for (QDeadlineTimer wait(30000); (w.sending() || run.rec.texts().isEmpty()) && !wait.hasExpired();)
                QTest::qWait(10);
            said = run.rec.texts();
            w.close();
            return w.outcome();
        };
        const OrderBatchSender::Result r = s.send(batchRows({{103, 30}}));
        QCOMPARE(said, QStringList{handed ? Mail::MailTexts::kOutlookSent : Mail::MailTexts::kOutlookFailed});
        QCOMPARE(r.marked, handed ? QList<int>{103} : QList<int>{});
        QCOMPARE(run.bordero(103), handed ? 2 : 0);
        QCOMPARE(run.db.scalar(DbId::Main, "select count(*) from EmaEnv where EMAIL = 'trinta@fabrica.com'").toInt(), handed ? 1 : 0);
        // "Não deve aparecer os já enviados": offered again unless it went
        Mail::SendListFilter filter;
        filter.from = QDate(2024, 1, 1);
        filter.to = QDate(2024, 12, 31);
        bool offered = false;
        for (const Mail::SendListRow& row : Mail::OrderSendList::load(run.db.dm(), filter))
            offered = offered || row.pedido == 103;
        QCOMPARE(offered, !handed);
    }

    // Killed while the success message of the company mail waits: the orders are marked and
    // the mail logged already, and a second run mails nothing twice.
    void killedAtTheSuccessMessage()
    {
        BatchRun run;
        SmtpTestServer server("starttls", dir_.filePath("kill"), certs_.cert, certs_.key);
        QVERIFY(server.start());
        accountOn(run, server, QStringLiteral(""));
        run.db.close();
        const QString failed = kqtest::runAndKill({"test_order_batch_smtp", "childWaitsAtTheSuccessMessage"},
                                                  {{"KQ_KILL_CHILD_MAIN", run.db.file(DbId::Main)},
                                                   {"KQ_KILL_CHILD_TRANS", run.db.file(DbId::Trans)},
                                                   {"KQ_KILL_CHILD_LOCAL", run.db.file(DbId::Local)},
                                                   {"KQ_KILL_CHILD_CA", certs_.caFile},
                                                   {"KALUMETQUIB_ROOT", run.db.root()}},
                                                  "SUCCESS-SHOWN\n");
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        run.db.reopen();

        QCOMPARE(server.messages().size(), 1);
        QCOMPARE(run.bordero(103), 2);
        QCOMPARE(run.db.scalar(DbId::Trans, "select SitRep from SitPed where Pedido = 103").toInt(), 1);
        QCOMPARE(run.db.scalar(DbId::Main, "select EMAIL from EmaEnv").toString(), QString("trinta@fabrica.com"));

        // The second run lists what is still to send: order 103 is not among it.
        Mail::SendListFilter filter;
        filter.from = QDate(2024, 1, 1);
        filter.to = QDate(2024, 12, 31);
        const QList<Mail::SendListRow> rows = Mail::OrderSendList::load(run.db.dm(), filter);
        QVERIFY(!rows.isEmpty());
        for (const Mail::SendListRow& r : rows)
            QVERIFY(r.pedido != 103);
        QCOMPARE(server.messages().size(), 1);
    }

    // Run by the test above in a process of its own; does nothing otherwise.
    void childWaitsAtTheSuccessMessage()
    {
        const QString main = qEnvironmentVariable("KQ_KILL_CHILD_MAIN");
        if (main.isEmpty())
            QSKIP("runs as the child of killedAtTheSuccessMessage");
        TDMTab dm;
        dm.setDatabase(DbId::Main, main);
        dm.setDatabase(DbId::Trans, qEnvironmentVariable("KQ_KILL_CHILD_TRANS"));
        dm.setDatabase(DbId::Local, qEnvironmentVariable("KQ_KILL_CHILD_LOCAL"));
        try {
            dm.connectAll();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        Secrets::MemoryMailPasswordStore store;
        store.write("SEM USUARIO", SmtpTestServer::user(), SmtpTestServer::password());
        Secrets::MailPasswordStore::install(&store);
        MessageRecorder rec;
        rec.onMessage = [](const MessageRecorder::Entry& e) {
            if (e.text != Mail::MailTexts::kSent)
                return;
            std::printf("SUCCESS-SHOWN\n");
            std::fflush(stdout);
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        };
        DocumentPrinter printer(&dm);
        OrderBatchSender s(dm);
        s.outputs = &printer;
        s.shortSheet = sheetDouble();
        s.noCustomerCopies = true;
        s.mail = [](const MailDraft& d) { return sendThroughWindow(d, qEnvironmentVariable("KQ_KILL_CHILD_CA"), {}, 60000); };
        try {
            s.send(batchRows({{103, 30}}));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        QFAIL("the child should have been killed at the success message");
    }
};

KQ_REGISTER_TEST(TestOrderBatchSmtp, "test_order_batch_smtp");
#include "test_order_batch_smtp.moc"
