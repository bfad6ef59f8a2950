#pragma once
// An HTTPS server for the tests (testsupport/https_server.py), on 127.0.0.1 and an ephemeral
// port, answering canned bodies by path with the certificates of makeTestCertificates.
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace kqtest {

class HttpsTestServer {
public:
    // routes: path -> {"status": n, "body": text, "delay": seconds}; other paths answer 404.
    HttpsTestServer(const QJsonObject& routes, const QString& outDir, const QString& cert,
                    const QString& key);
    ~HttpsTestServer();
    bool start(QString* error = nullptr);
    int port() const { return port_; }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }
    // The paths asked, in order of arrival.
    QStringList requests() const;

private:
    QJsonObject routes_;
    QString out_, cert_, key_;
    std::unique_ptr<QProcess> proc_;
    int port_ = 0;
};

} // namespace kqtest
