#pragma once
// An SMTP server for the tests (testsupport/smtp_server.py on aiosmtpd), on 127.0.0.1 and an
// ephemeral port, with certificates made by openssl in a folder of the test.
#include "testsupport/python_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kqtest {

struct TestCertificates {
    QString caFile;                 // the authority the client is told to trust
    QString cert, key;              // signed by it for 127.0.0.1
    QString wrongHostCert, wrongHostKey; // signed by it for another host
    QString selfCert, selfKey;      // signed by nobody the client trusts
    bool ok = false;
    QString error;
};

// The three certificates and their authority's, copied into `dir` (made by openssl once for
// the build folder's test processes).
TestCertificates makeTestCertificates(const QString& dir);

class SmtpTestServer {
public:
    // "implicit", "starttls", "plain", "plain-auth" or "silent".
    SmtpTestServer(const QString& mode, const QString& outDir, const QString& cert = {},
                   const QString& key = {});
    ~SmtpTestServer();
    bool start(QString* error = nullptr);
    int port() const { return server_.port(); }
    QString outDir() const { return out_; }

    static bool available(); // /usr/bin/python3 with aiosmtpd
    static QString user() { return QStringLiteral("conta@exemplo.com.br"); }
    static QString password() { return QStringLiteral("segredo"); }

    // Commands the server saw, in order ("EHLO", "STARTTLS", "AUTH", "AUTH-OK", "MAIL"...).
    QStringList commands() const;
    // The messages received: envelope and decoded content (see smtp_server.py).
    QList<QJsonObject> messages() const;
    QByteArray rawMessage(int index) const;

private:
    QString mode_, out_, cert_, key_;
    PythonServerProcess server_;
};

} // namespace kqtest
