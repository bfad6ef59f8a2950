/*
 * Runs a real Firebird server for a test under a lock shared by the whole machine. start() takes
 * the lock, makes the account, launches the server and polls its port; stop() undoes these in
 * reverse order. A start() that fails partway leaves what it did for stop() or the destructor to
 * undo.
 */
#include "testsupport/firebird_server.h"

#include "platform/core/app_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
const char* kSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
const char* kServerProgram = "/usr/sbin/firebird";
}

// Process id 123456 gives the user KQT123456 and the password kq23456.
FirebirdServer::FirebirdServer()
    : machineLock_(QStringLiteral("/tmp/kq_firebird_server.lock")),
      user_(QStringLiteral("KQT%1").arg(QCoreApplication::applicationPid())),
      password_(QStringLiteral("kq%1").arg(QCoreApplication::applicationPid() % 100000))
{
}

FirebirdServer::~FirebirdServer() { stop(); }

bool FirebirdServer::installed() { return QFile::exists(QString::fromLatin1(kServerProgram)); }

bool FirebirdServer::isql(const QString& script, QString* output)
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QString::fromLatin1(kSecurityDb)});
    if (!p.waitForStarted(10000))
        return false;
    p.write(script.toUtf8());
    // The end of input tells isql that the script is over; without it isql would wait for more
    // statements.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int FirebirdServer::freePort()
{
    QTcpServer s;
    // Port 0 lets the system choose; the listener closes on return, leaving the number for the
    // server to bind.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool FirebirdServer::start(QString* why)
{
    const auto fail = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!installed())
        return fail(QStringLiteral("firebird3.0-server is not installed"));
    // Zero keeps the lock from expiring by age, by default 30 seconds, which a test may well
    // outlast.
    machineLock_.setStaleLockTime(0);
    if (!machineLock_.isLocked() && !machineLock_.tryLock(480000))
        return fail(QStringLiteral("another test's Firebird server kept running for eight minutes"));
    QString out;
    if (!isql(QStringLiteral("create or alter user %1 password '%2';\ncommit;\n").arg(user_, password_), &out))
        return fail(out);
    userMade_ = true;
    port_ = freePort();
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QString::fromLatin1(kServerProgram), {QStringLiteral("-p"), QString::number(port_)});
    if (!server_.waitForStarted(10000))
        return fail(QStringLiteral("the server did not start"));
    // When connections are refused at once, the 100 pauses alone give the server about 10 seconds
    // to begin listening.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (s.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    return fail(QString::fromUtf8(server_.readAll()));
}

void FirebirdServer::stop()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(5000);
    }
    // The drop comes after the kill because a running server holds the security database.
    if (userMade_) {
        isql(QStringLiteral("drop user %1;\ncommit;\n").arg(user_));
        userMade_ = false;
    }
    if (machineLock_.isLocked())
        machineLock_.unlock();
}

QString FirebirdServer::path(const QString& file) const { return QStringLiteral("localhost/%1:%2").arg(port_).arg(file); }

void FirebirdServer::useAccount() const
{
    AppSettings::setValue(QString::fromLatin1(AppSettings::kDbUser), user_);
    AppSettings::setValue(QString::fromLatin1(AppSettings::kDbPassword), password_);
}
