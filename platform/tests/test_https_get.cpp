/*
 * Runs Net::HttpsClient against an HTTPS server started on this machine and checks what the client
 * reports and how many requests the server saw. initTestCase makes the certificates once; the
 * later slots give them to their servers, and limits() hands the matching CA file to the client.
 * The last two slots work as a pair: one starts this same program again as a child, and the other,
 * in that child, makes one transfer normally and one from an exit handler. The pair share only two
 * environment variables and the child's printed output.
 */
#include "platform/net/https_get.h"
#include "testsupport/https_test_server.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <thread>

using Net::HttpsResult;

// The status column carries this enum through QVariant, which needs the type known to Qt's
// metatype system.
Q_DECLARE_METATYPE(Net::HttpsResult::Status)

// HTTPS GET through libcurl against a server of the test: the trusted answer, the peers it
// must refuse (untrusted, wrong host, plain address), the time-out and the size cap.
class TestHttpsGet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Filled by initTestCase and only read afterwards; a slot that ran before it would see empty
    // paths.
    kqtest::TestCertificates certs_;

    // Reads certs_ at the time of the call. Both time-outs are 10 s, far above the 700 ms total of
    // the slow row, so that row is ended by its total time and not by these.
    Net::TransferLimits limits() const
    {
        Net::TransferLimits l;
        l.connectTimeoutMs = 10000;
        l.stallTimeoutMs = 10000;
        l.caFile = certs_.caFile;
        return l;
    }

private slots:
    void initTestCase()
    {
        certs_ = kqtest::makeTestCertificates(dir_.filePath(QStringLiteral("certs")));
        // When initTestCase fails, Qt Test runs none of the test slots, so they need not check the
        // certificates again.
        QVERIFY2(certs_.ok, qPrintable(certs_.error));
    }

    void get_data()
    {
        QTest::addColumn<QString>("cert");   // "good", "wrong", "self"
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<HttpsResult::Status>("status");
        QTest::addColumn<int>("http");
        // Tells a peer refused during the TLS handshake (0) from a request that was sent and then
        // ended badly (1).
        QTest::addColumn<int>("requests"); // how many reached the server
        QTest::newRow("answer") << "good" << "/ok" << "https" << 10000 << HttpsResult::Status::Answered << 200 << 1;
        // There is no route for this path. Answered means that an HTTP response came back,
        // whatever its code; ok() is a separate question.
        QTest::newRow("error status") << "good" << "/missing" << "https" << 10000 << HttpsResult::Status::Answered << 404 << 1;
        QTest::newRow("redirect not followed") << "good" << "/moved" << "https" << 10000 << HttpsResult::Status::Answered << 302 << 1;
        // The body is 2048 bytes against a cap of 1024. The status line comes before the body, so
        // the code 200 is still reported.
        QTest::newRow("over the cap") << "good" << "/big" << "https" << 10000 << HttpsResult::Status::TooLarge << 200 << 1;
        // The request reaches the server and is counted, but the 700 ms end before a response
        // does, so the HTTP code stays 0.
        QTest::newRow("slower than the time-out") << "good" << "/slow" << "https" << 700 << HttpsResult::Status::NotConnected << 0 << 1;
        QTest::newRow("self-signed") << "self" << "/ok" << "https" << 10000 << HttpsResult::Status::NotConnected << 0 << 0;
        QTest::newRow("other host's certificate") << "wrong" << "/ok" << "https" << 10000 << HttpsResult::Status::NotConnected << 0 << 0;
        QTest::newRow("plain http") << "good" << "/ok" << "http" << 10000 << HttpsResult::Status::NotHttps << 0 << 0;
    }
    void get()
    {
        QFETCH(QString, cert);
        QFETCH(QString, path);
        QFETCH(QString, scheme);
        QFETCH(int, timeoutMs);
        // Certificate and key must come from the same branch on both lines, since a server cannot
        // use a key that does not belong to its certificate.
        const QString c = cert == u"good" ? certs_.cert : cert == u"wrong" ? certs_.wrongHostCert : certs_.selfCert;
        const QString k = cert == u"good" ? certs_.key : cert == u"wrong" ? certs_.wrongHostKey : certs_.selfKey;
        QJsonObject routes{
            {QStringLiteral("/ok"), QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), QStringLiteral("{\"a\": 1}")}}},
            {QStringLiteral("/moved"), QJsonObject{{QStringLiteral("status"), 302}, {QStringLiteral("body"), QString()}}},
            {QStringLiteral("/big"), QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), QString(2048, u'x')}}},
            {QStringLiteral("/slow"), QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), QStringLiteral("{}")},
                                                  {QStringLiteral("delay"), 3}}},
        };
        // Each row gets its own server path, made from the row's name: "over the cap" becomes
        // "over_the_cap".
        kqtest::HttpsTestServer server(routes, dir_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')), c, k);
        QString err;
        QVERIFY2(server.start(&err), qPrintable(err));
        Net::HttpsRequest req;
        // Built after start(), when the server is listening on its port. The host is an address,
        // so the good certificate has to be valid for 127.0.0.1.
        req.url = QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(server.port()).arg(path));
        req.totalTimeoutMs = timeoutMs;
        req.maxBytes = 1024;
        const HttpsResult res = Net::HttpsClient(limits()).get(req);
        QTEST(res.status, "status");
        QTEST(int(res.httpStatus), "http");
        QTEST(int(server.requests().size()), "requests");
        // Other rows ask for "/ok" too but must never get an answer, so the body is compared only
        // on success.
        if (path == u"/ok" && res.ok())
            QCOMPARE(res.body, QByteArray("{\"a\": 1}"));
        // An error answer such as the 404 may carry a body. With every other status the body must
        // be empty, so the part of "/big" received before the cap is not handed out.
        if (!res.ok())
            QVERIFY(res.status == HttpsResult::Status::Answered || res.body.isEmpty());
    }

    // The worker form gives the same answer.
    void getAsync()
    {
        kqtest::HttpsTestServer server(
            QJsonObject{{QStringLiteral("/ok"), QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), QStringLiteral("pronto")}}}},
            dir_.filePath(QStringLiteral("async")), certs_.cert, certs_.key);
        QVERIFY(server.start());
        Net::HttpsRequest req;
        req.url = QUrl(server.baseUrl() + QStringLiteral("/ok"));
        // The client is a temporary that is gone at the end of this statement, while the future is
        // still awaited: the transfer may not depend on the client staying alive.
        QFuture<HttpsResult> f = Net::HttpsClient(limits()).getAsync(req);
        f.waitForFinished();
        QVERIFY(f.result().ok());
        QCOMPARE(f.result().body, QByteArray("pronto"));
    }

    // A worker may still be in a transfer, or ending one, while the program runs its exit
    // handlers: the TLS library must still be whole then. The child makes a transfer on a worker
    // from an exit handler that runs after any the TLS library registers.
    void transferWhileTheProgramEnds()
    {
        kqtest::HttpsTestServer server(
            QJsonObject{{QStringLiteral("/ok"), QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), QStringLiteral("pronto")}}}},
            dir_.filePath(QStringLiteral("ending")), certs_.cert, certs_.key);
        QVERIFY(server.start());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child learns the address and the CA file from these variables, and the presence of
        // the first is what makes its slot run instead of skipping.
        env.insert(QStringLiteral("KQ_ENDING_URL"), server.baseUrl() + QStringLiteral("/ok"));
        env.insert(QStringLiteral("KQ_ENDING_CA"), certs_.caFile);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("test_https_get"), QStringLiteral("childTransfersWhileEnding")});
        QVERIFY(child.waitForFinished(60000));
        // Both streams are joined so that a failure message shows everything the child wrote.
        const QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
        // Searched for and not compared whole, because Qt Test prints its own lines around it and
        // fetch() adds the error text after the body.
        QVERIFY2(out.contains("PRIMEIRA: 200 pronto"), out.constData());
        QVERIFY2(out.contains("AO SAIR: 200 pronto"), out.constData());
    }

    // Run by the test above in a process of its own; does nothing otherwise.
    void childTransfersWhileEnding()
    {
        if (qEnvironmentVariableIsEmpty("KQ_ENDING_URL"))
            QSKIP("runs as the child of transferWhileTheProgramEnds");
        // Static, so that the exit handler can use it without a capture: std::atexit takes a plain
        // function pointer, and only a lambda that captures nothing converts to one.
        static const auto fetch = [] {
            Net::TransferLimits l;
            l.connectTimeoutMs = 10000;
            l.stallTimeoutMs = 10000;
            l.caFile = qEnvironmentVariable("KQ_ENDING_CA");
            Net::HttpsRequest req;
            req.url = QUrl(qEnvironmentVariable("KQ_ENDING_URL"));
            const HttpsResult r = Net::HttpsClient(l).get(req);
            return QByteArray::number(int(r.httpStatus)) + ' ' + r.body + ' ' + r.error.toUtf8();
        };
        // Registered before the first transfer starts the TLS library, so it runs after that
        // library's own exit handler would.
        std::atexit([] {
            QByteArray got;
            // Joined before got is read or leaves scope, so the capture by reference holds. The
            // handler does not return until the transfer has ended.
            std::thread worker([&] { got = fetch(); });
            worker.join();
            std::printf("AO SAIR: %s\n", got.constData());
            std::fflush(stdout);
        });
        std::printf("PRIMEIRA: %s\n", fetch().constData());
        // Flushed now, so that this line reaches the parent even if the exit handlers crash.
        std::fflush(stdout);
        // Runs the exit handlers, last registered first, and does not return to Qt Test.
        std::exit(0);
    }
};

// The parent passes this same name as the child's first argument, so the two strings must stay
// equal.
KQ_REGISTER_TEST(TestHttpsGet, "test_https_get");
#include "test_https_get.moc"
