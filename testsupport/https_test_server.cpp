#include "testsupport/https_test_server.h"
#include "testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace kqtest {

HttpsTestServer::HttpsTestServer(const QJsonObject& routes, const QString& outDir, const QString& cert,
                                 const QString& key)
    : routes_(routes), out_(outDir), cert_(cert), key_(key)
{
}

HttpsTestServer::~HttpsTestServer()
{
    if (proc_ && proc_->state() != QProcess::NotRunning) {
        proc_->kill();
        proc_->waitForFinished(5000);
    }
}

bool HttpsTestServer::start(QString* error)
{
    QDir().mkpath(out_);
    const QString routesFile = out_ + QStringLiteral("/routes.json");
    {
        QFile f(routesFile);
        if (!f.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("não gravou ") + routesFile;
            return false;
        }
        f.write(QJsonDocument(routes_).toJson());
    }
    QFile::remove(out_ + QStringLiteral("/requests.txt"));
    proc_ = std::make_unique<QProcess>();
    proc_->setProcessChannelMode(QProcess::SeparateChannels);
    proc_->start(QStringLiteral("/usr/bin/python3"),
                 {sourcePath(QStringLiteral("testsupport/https_server.py")), QStringLiteral("--cert"), cert_,
                  QStringLiteral("--key"), key_, QStringLiteral("--routes"), routesFile, QStringLiteral("--out"), out_});
    if (!proc_->waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("python3 não iniciou");
        return false;
    }
    QByteArray line;
    while (!line.contains('\n')) {
        if (!proc_->waitForReadyRead(20000)) {
            if (error)
                *error = QString::fromLocal8Bit(proc_->readAllStandardError());
            return false;
        }
        line += proc_->readAllStandardOutput();
    }
    const QByteArray first = line.left(line.indexOf('\n')).trimmed();
    if (!first.startsWith("PORT ")) {
        if (error)
            *error = QString::fromLocal8Bit(first);
        return false;
    }
    port_ = first.mid(5).toInt();
    return port_ > 0;
}

QStringList HttpsTestServer::requests() const
{
    QFile f(out_ + QStringLiteral("/requests.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace kqtest
