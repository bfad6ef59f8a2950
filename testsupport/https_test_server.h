#pragma once
// An HTTPS server for the tests (testsupport/https_server.py), on 127.0.0.1 and an ephemeral
// port, answering canned bodies by path with the certificates of makeTestCertificates.
#include "testsupport/python_server.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kqtest {

class HttpsTestServer {
public:
    // routes: path -> {"status": n, "body": text, "delay": seconds}; other paths answer 404.
    HttpsTestServer(const QJsonObject& routes, const QString& outDir, const QString& cert,
                    const QString& key);
    ~HttpsTestServer();
    bool start(QString* error = nullptr);
    int port() const { return server_.port(); }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(port()); }
    // The paths asked, in order of arrival.
    QStringList requests() const;

private:
    QJsonObject routes_;
    QString out_, cert_, key_;
    PythonServerProcess server_;
};

} // namespace kqtest
