/*
 * Puts the routes on disk as JSON, gives a Python server process that file, the certificate and
 * the key, and reads back the log of requests from the same folder. Two servers therefore need
 * separate folders.
 */
#include "testsupport/https_test_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace kqtest {

HttpsTestServer::HttpsTestServer(const QJsonObject& routes, const QString& outDir, const QString& cert,
                                 const QString& key)
    : routes_(routes), out_(outDir), cert_(cert), key_(key)
{
}

HttpsTestServer::~HttpsTestServer() = default;

bool HttpsTestServer::start(QString* error)
{
    QDir().mkpath(out_);
    const QString routesFile = out_ + QStringLiteral("/routes.json");
    {
        // The inner scope closes the file, so the routes are fully written before the server
        // process starts.
        QFile f(routesFile);
        if (!f.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("não gravou ") + routesFile;
            return false;
        }
        f.write(QJsonDocument(routes_).toJson());
    }
    // A log left by an earlier run in this folder would otherwise come back from requests().
    QFile::remove(out_ + QStringLiteral("/requests.txt"));
    return server_.start(QStringLiteral("testsupport/https_server.py"),
                         {QStringLiteral("--cert"), cert_, QStringLiteral("--key"), key_, QStringLiteral("--routes"),
                          routesFile, QStringLiteral("--out"), out_},
                         error);
}

QStringList HttpsTestServer::requests() const
{
    QFile f(out_ + QStringLiteral("/requests.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace kqtest
