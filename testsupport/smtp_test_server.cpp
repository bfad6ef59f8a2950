/*
 * Prepares certificates for TLS tests and runs the Python SMTP server that uses them. Certificates
 * are made by openssl once into a shared folder under the temporary directory, guarded by a lock
 * file, then copied to the caller's folder. The server and the test share an output folder: the
 * accessors read back the command list and the numbered messages from it at each call, so a result
 * shows only what had been written by then.
 */
#include "testsupport/smtp_test_server.h"

#include "testsupport/test_paths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>

namespace kqtest {
namespace {

// File names in `args` are relative and resolve in `dir`. Success needs a normal exit with code 0
// within 60 seconds.
bool runOpenssl(const QStringList& args, const QString& dir, QString* error)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start("openssl", args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// Needs ca.pem and ca.key in `dir` already. The first openssl run makes the key and the request,
// the second signs that request, and && skips the signing if the request failed.
bool signedCert(const QString& dir, const QString& name, const QString& san, QString* error)
{
    QFile ext(dir + "/" + name + ".ext");
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write(("subjectAltName=" + san + "\nbasicConstraints=CA:FALSE\n").toUtf8());
    // Closing flushes the text to disk before openssl reads it by name.
    ext.close();
    return runOpenssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                       name + ".csr", "-subj", "/CN=" + name},
                      dir, error)
        && runOpenssl({"x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                       "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile",
                       name + ".ext"},
                      dir, error);
}

} // namespace

namespace {

// What each caller receives. generateCertificates must produce every name here, or the copy fails;
// requests and extension files stay in the shared folder.
const char* const kCertificateFiles[] = {"ca.pem", "ca.key", "servidor.pem", "servidor.key", "outro.pem",
                                         "outro.key", "proprio.pem", "proprio.key"};

bool generateCertificates(const QString& dir, QString* err)
{
    return runOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
                       "ca.pem", "-days", "2", "-subj", "/CN=Autoridade de teste"},
                      dir, err)
        && signedCert(dir, "servidor", "IP:127.0.0.1,DNS:localhost", err)
        && signedCert(dir, "outro", "DNS:outro.exemplo.com.br", err)
        && runOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "proprio.key",
                       "-out", "proprio.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1"},
                      dir, err);
}

// Four RSA keys take openssl a second or two: one set serves every test process of a build
// folder for a few hours (well inside the two days the certificates are valid), made under a
// lock by the first process that needs it. Each caller gets copies in its own folder.
bool copySharedCertificates(const QString& dir, QString* err)
{
    const QString base = QDir::tempPath() + "/kq_test_certificates";
    // Hashing the build folder's path gives a short name without slashes, so separate build
    // folders keep separate sets.
    const QString owner = QString::fromLatin1(
        QCryptographicHash::hash(binaryDir().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString d = base + "/" + owner;
    QDir().mkpath(base);
    // The lock file sits beside the set's folder, since that folder may be deleted below. It is
    // held until the function returns, so no other process replaces the files during the copying.
    QLockFile lock(base + "/" + owner + ".lock");
    if (!lock.lock()) {
        *err = "não travou " + base;
        return false;
    }
    const QFileInfo ready(d + "/ready");
    // The set is remade once its marker is more than 21600 seconds old: at seven hours (25200) it
    // is rebuilt, at five (18000) it is reused.
    if (!ready.exists() || ready.lastModified().secsTo(QDateTime::currentDateTime()) > 6 * 3600) {
        QDir(d).removeRecursively();
        QDir().mkpath(d);
        if (!generateCertificates(d, err))
            return false;
        // Written last, so a set whose making failed halfway has no marker and the next caller
        // starts it afresh.
        QFile mark(d + "/ready");
        if (!mark.open(QIODevice::WriteOnly)) {
            *err = "não gravou " + mark.fileName();
            return false;
        }
    }
    for (const char* name : kCertificateFiles) {
        const QString to = dir + "/" + name;
        // QFile::copy does not overwrite, so a copy left from an earlier call has to go first.
        QFile::remove(to);
        if (!QFile::copy(d + "/" + name, to)) {
            *err = "não copiou " + to;
            return false;
        }
    }
    return true;
}

} // namespace

// The paths are filled in even on failure, so check `ok` before using them.
TestCertificates makeTestCertificates(const QString& dir)
{
    TestCertificates c;
    QDir().mkpath(dir);
    QString err;
    c.ok = copySharedCertificates(dir, &err);
    c.error = err;
    c.caFile = dir + "/ca.pem";
    c.cert = dir + "/servidor.pem";
    c.key = dir + "/servidor.key";
    c.wrongHostCert = dir + "/outro.pem";
    c.wrongHostKey = dir + "/outro.key";
    c.selfCert = dir + "/proprio.pem";
    c.selfKey = dir + "/proprio.key";
    return c;
}

SmtpTestServer::SmtpTestServer(const QString& mode, const QString& outDir, const QString& cert,
                               const QString& key)
    : mode_(mode), out_(outDir), cert_(cert), key_(key)
{
}

SmtpTestServer::~SmtpTestServer() = default;

// Python exits with a code other than 0 when the import fails, so the exit code tells whether the
// package is there.
bool SmtpTestServer::available()
{
    QProcess p;
    p.start("/usr/bin/python3", {"-c", "import aiosmtpd"});
    return p.waitForFinished(20000) && p.exitCode() == 0;
}

// The certificate and key are passed on only when a certificate was given. The package is probed
// only after a failed start, which spares a good start the extra Python run.
bool SmtpTestServer::start(QString* error)
{
    QDir().mkpath(out_);
    QStringList args{"--mode", mode_, "--out", out_};
    if (!cert_.isEmpty())
        args << "--cert" << cert_ << "--key" << key_;
    QString why;
    if (server_.start("testsupport/smtp_server.py", args, &why))
        return true;
    // A declared package missing fails the test that needs it, by name.
    if (!available())
        why = QStringLiteral("python3-aiosmtpd is not installed (scripts/install-packages installs it): ") + why;
    qWarning("%s", qPrintable(why));
    if (error)
        *error = why;
    return false;
}

QStringList SmtpTestServer::commands() const
{
    QFile f(out_ + "/commands.txt");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Reads msg-1, msg-2 and so on up to the first number that will not open, so the numbering must
// have no gaps.
QList<QJsonObject> SmtpTestServer::messages() const
{
    QList<QJsonObject> out;
    for (int i = 1;; ++i) {
        QFile f(out_ + QString("/msg-%1.json").arg(i));
        if (!f.open(QIODevice::ReadOnly))
            break;
        out << QJsonDocument::fromJson(f.readAll()).object();
    }
    return out;
}

// `index` counts from zero as in messages(), the files from one: index 0 reads msg-1.eml. The
// result is empty when the file cannot be opened.
QByteArray SmtpTestServer::rawMessage(int index) const
{
    QFile f(out_ + QString("/msg-%1.eml").arg(index + 1));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace kqtest
