/*
 * Runs Net::SmtpClient against a local SmtpTestServer and compares two views of one send: the
 * SmtpResult the client returns, and the commands and messages the server recorded. Tests start
 * from the same request() and limits() and then change just what the case is about. Certificates
 * are made once, before the other slots run, and reach the client through the CA file in limits().
 * A separate table checks SmtpPlan::forAccount without a server. Servers write to different
 * directories below dir_, so their records do not mix.
 */
#include "platform/net/smtp_client.h"
#include "platform/net/smtp_plan.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using Net::SmtpPlan;
using Net::SmtpResult;
using Net::SmtpSecurity;
using kqtest::SmtpTestServer;

// Lets both enums travel as QVariant, which the data tables need for addColumn and QFETCH.
Q_DECLARE_METATYPE(Net::SmtpSecurity)
Q_DECLARE_METATYPE(Net::SmtpResult::Status)

class TestSmtp : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    kqtest::TestCertificates certs_;

    Net::TransferLimits limits(int timeoutMs = 10000) const
    {
        Net::TransferLimits l;
        l.connectTimeoutMs = timeoutMs;
        l.stallTimeoutMs = timeoutMs;
        l.caFile = certs_.caFile;
        return l;
    }
    static Net::SmtpRequest request(int port, SmtpSecurity security, bool auth = true)
    {
        Net::SmtpRequest r;
        r.host = "127.0.0.1";
        r.plan.security = security;
        r.plan.port = port;
        r.plan.authenticate = auth;
        r.user = SmtpTestServer::user();
        r.password = SmtpTestServer::password();
        r.from = SmtpTestServer::user();
        // The second address is missing from the headers below, so its arrival shows that
        // recipients come from this list and not from the To line.
        r.recipients = {"cliente@exemplo.com.br", "oculto@exemplo.com.br"};
        // The body opens with a dot. SMTP senders double a leading dot and receivers strip one, so
        // the text must arrive as ".linha" again, neither "linha" nor "..linha".
        r.message = "From: <conta@exemplo.com.br>\r\nTo: <cliente@exemplo.com.br>\r\n"
                    "Subject: teste\r\n\r\n.linha com ponto\r\nfim\r\n";
        return r;
    }

private slots:
    void initTestCase()
    {
        certs_ = kqtest::makeTestCertificates(dir_.filePath("certs"));
        QVERIFY2(certs_.ok, qPrintable(certs_.error));
    }

    void plan_data()
    {
        // The first three columns are the inputs of forAccount, the last three the expected plan.
        // Names must match the QFETCH and QTEST calls in plan(), since values are looked up by
        // column name.
        QTest::addColumn<int>("servidor");
        QTest::addColumn<int>("porta");
        QTest::addColumn<int>("segura");
        QTest::addColumn<SmtpSecurity>("security");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("auth");
        // With servidor 0, ports 587 and 25 both become 465, while the unusual 2525 is kept; TLS
        // is used although segura is 0.
        QTest::newRow("gmail 587") << 0 << 587 << 0 << SmtpSecurity::ImplicitTls << 465 << true;
        QTest::newRow("gmail 25") << 0 << 25 << 0 << SmtpSecurity::ImplicitTls << 465 << true;
        QTest::newRow("gmail 2525") << 0 << 2525 << 0 << SmtpSecurity::ImplicitTls << 2525 << true;
        QTest::newRow("yahoo 587") << 2 << 587 << 1 << SmtpSecurity::ImplicitTls << 465 << true;
        QTest::newRow("hotmail 465") << 1 << 465 << 0 << SmtpSecurity::StartTls << 587 << true;
        QTest::newRow("hotmail 2526") << 1 << 2526 << 0 << SmtpSecurity::StartTls << 2526 << true;
        // For servidor 3 the account's own settings count: with segura 1, port 465 means TLS from
        // the first byte and 2587 means STARTTLS; with segura 0 the plan is plain and without
        // login, port unchanged.
        QTest::newRow("own secure 465") << 3 << 465 << 1 << SmtpSecurity::ImplicitTls << 465 << true;
        QTest::newRow("own secure 2587") << 3 << 2587 << 1 << SmtpSecurity::StartTls << 2587 << true;
        QTest::newRow("own plain") << 3 << 2587 << 0 << SmtpSecurity::Plain << 2587 << false;
        // With -1 the other two inputs are ignored: 587 and segura 1 still give plain on port 25.
        QTest::newRow("none chosen") << -1 << 587 << 1 << SmtpSecurity::Plain << 25 << false;
    }
    void plan()
    {
        QFETCH(int, servidor);
        QFETCH(int, porta);
        QFETCH(int, segura);
        const SmtpPlan p = SmtpPlan::forAccount(servidor, porta, segura);
        QFETCH(SmtpSecurity, security);
        QCOMPARE(p.security, security);
        QTEST(p.port, "port");
        QTEST(p.authenticate, "auth");
        QCOMPARE(p.testConnectionFirst, servidor == 3);
    }

    // Both TLS forms deliver, authenticate inside TLS and give every envelope recipient.
    void tlsDelivers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<SmtpSecurity>("security");
        QTest::addColumn<bool>("probeFirst");
        QTest::newRow("implicit") << "implicit" << SmtpSecurity::ImplicitTls << false;
        QTest::newRow("starttls") << "starttls" << SmtpSecurity::StartTls << false;
        QTest::newRow("starttls after a test connection") << "starttls" << SmtpSecurity::StartTls << true;
    }
    void tlsDelivers()
    {
        QFETCH(QString, mode);
        QFETCH(SmtpSecurity, security);
        QFETCH(bool, probeFirst);
        // number() turns the bool into 0 or 1, giving "starttls0" and "starttls1", so the two rows
        // of the same mode do not share a directory.
        SmtpTestServer server(mode, dir_.filePath(mode + QString::number(probeFirst)), certs_.cert, certs_.key);
        QString err;
        QVERIFY2(server.start(&err), qPrintable(err));
        Net::SmtpRequest r = request(server.port(), security);
        r.plan.testConnectionFirst = probeFirst;
        const SmtpResult res = Net::SmtpClient(limits()).send(r);
        QVERIFY2(res.ok(), qPrintable(res.reply));
        const auto msgs = server.messages();
        // Holds for the row with a test connection too: that probe may log in but must not deliver
        // anything.
        QCOMPARE(msgs.size(), 1);
        QCOMPARE(msgs[0]["rcpt_tos"].toVariant().toStringList(),
                 QStringList({"cliente@exemplo.com.br", "oculto@exemplo.com.br"}));
        QVERIFY(msgs[0]["body"].toString().startsWith(".linha com ponto"));
        const QStringList cmds = server.commands();
        QVERIFY(cmds.contains("AUTH-OK"));
        if (security == SmtpSecurity::StartTls)
            QVERIFY(cmds.indexOf("STARTTLS") < cmds.indexOf("AUTH"));
        // The probe must not open a mail transaction either, so MAIL is seen once even when a test
        // connection came first.
        QCOMPARE(cmds.count("MAIL"), 1);
    }

    // A server that does not offer STARTTLS never hears the password nor the message.
    void noStartTlsOffered()
    {
        SmtpTestServer server("plain", dir_.filePath("plain"));
        QVERIFY(server.start());
        // The client must give up here instead of going on in clear text; the request does hold a
        // password that it could have sent.
        const SmtpResult res = Net::SmtpClient(limits()).send(request(server.port(), SmtpSecurity::StartTls));
        QCOMPARE(res.status, SmtpResult::Status::NotConnected);
        QVERIFY(!server.commands().contains("AUTH"));
        QVERIFY(!server.commands().contains("MAIL"));
        QVERIFY(server.messages().isEmpty());
    }

    // Plain connections carry no credentials; a server that wants them is told apart.
    void plainSendsNoAuth()
    {
        {
            SmtpTestServer server("plain", dir_.filePath("plain2"));
            QVERIFY(server.start());
            const SmtpResult res = Net::SmtpClient(limits()).send(request(server.port(), SmtpSecurity::Plain, false));
            QVERIFY2(res.ok(), qPrintable(res.reply));
            QVERIFY(!server.commands().contains("AUTH"));
            QCOMPARE(server.messages().size(), 1);
        }
        SmtpTestServer server("plain-auth", dir_.filePath("plainauth"));
        QVERIFY(server.start());
        Net::SmtpRequest r = request(server.port(), SmtpSecurity::Plain, true); // even if asked
        const SmtpResult res = Net::SmtpClient(limits()).send(r);
        QCOMPARE(res.status, SmtpResult::Status::SecureRequired);
        QVERIFY(!server.commands().contains("AUTH"));
        QVERIFY(server.messages().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("cert"); // "good", "wrong", "self"
        QTest::addColumn<QString>("change"); // what the request gets wrong
        QTest::addColumn<SmtpResult::Status>("status");
        QTest::addColumn<QString>("reply"); // part of the reply
        QTest::newRow("untrusted") << "implicit" << "self" << "" << SmtpResult::Status::NotConnected << "";
        QTest::newRow("wrong host") << "implicit" << "wrong" << "" << SmtpResult::Status::NotConnected << "";
        QTest::newRow("starttls untrusted") << "starttls" << "self" << "" << SmtpResult::Status::NotConnected << "";
        QTest::newRow("535") << "implicit" << "good" << "password" << SmtpResult::Status::Refused << "535";
        QTest::newRow("550") << "starttls" << "good" << "recipient" << SmtpResult::Status::Refused << "550";
        // The same 535 as two rows above, but met during the test connection, so it is reported as
        // NotConnected instead of Refused.
        QTest::newRow("test connection 535") << "starttls" << "good" << "password probe" << SmtpResult::Status::NotConnected << "535";
        QTest::newRow("silence") << "silent" << "" << "" << SmtpResult::Status::NotConnected << "";
        QTest::newRow("nobody listening") << "closed" << "" << "" << SmtpResult::Status::NotConnected << "";
    }
    void failures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, cert);
        QFETCH(QString, change);
        QString c, k;
        if (cert == "good") {
            c = certs_.cert;
            k = certs_.key;
        } else if (cert == "wrong") {
            c = certs_.wrongHostCert;
            k = certs_.wrongHostKey;
        } else if (cert == "self") {
            c = certs_.selfCert;
            k = certs_.selfKey;
        }
        const QString out = dir_.filePath("f-" + QString(QTest::currentDataTag()).replace(' ', '_'));
        // Declared out here so the server outlives the send and can be questioned at the end; it
        // stays null for "closed".
        std::unique_ptr<SmtpTestServer> server;
        int port = 0;
        if (mode == "closed") {
            // A port that was just free and is closed again.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        } else {
            server = std::make_unique<SmtpTestServer>(mode, out, c, k);
            QVERIFY(server->start());
            port = server->port();
        }
        Net::SmtpRequest r = request(port, mode == "starttls" ? SmtpSecurity::StartTls
                                               : mode == "implicit" ? SmtpSecurity::ImplicitTls
                                                                    : SmtpSecurity::StartTls);
        if (change.contains("password"))
            r.password = "errada";
        if (change.contains("probe"))
            r.plan.testConnectionFirst = true;
        if (change == "recipient")
            r.recipients = {"rejeita@exemplo.com.br"};
        // The silent server makes the client wait out the whole limit, so 1.5 seconds replace 10
        // to keep the run short.
        const SmtpResult res = Net::SmtpClient(limits(mode == "silent" ? 1500 : 10000)).send(r);
        QTEST(res.status, "status");
        QFETCH(QString, reply);
        QVERIFY2(res.reply.contains(reply), qPrintable(res.reply));
        // Even a failure without any server answer, such as a refused connection, has to leave
        // some text that explains it.
        QVERIFY(!res.reply.isEmpty());
        QVERIFY(!res.reply.contains(SmtpTestServer::password()));
        if (server)
            QVERIFY(server->messages().isEmpty());
    }
};

KQ_REGISTER_TEST(TestSmtp, "test_smtp");
#include "test_smtp.moc"
