/*
 * Runs a Python script as a child process, learns its port from the first line it prints, and
 * kills it on destruction.
 */
#include "testsupport/python_server.h"
#include "platform/core/child_process.h"
#include "testsupport/test_paths.h"

#include <csignal>

namespace kqtest {

PythonServerProcess::~PythonServerProcess()
{
    if (proc_ && proc_->state() != QProcess::NotRunning) {
        // A forced kill also ends a process that hold() has stopped.
        proc_->kill();
        proc_->waitForFinished(5000);
    }
}

bool PythonServerProcess::start(const QString& script, const QStringList& args, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    port_ = 0;
    proc_ = std::make_unique<QProcess>();
    // Keeps error output apart, so it cannot come before the port line and can be reported when
    // the start fails.
    proc_->setProcessChannelMode(QProcess::SeparateChannels);
    // A server started while a test holds its databases must not hold them too.
    ChildProcess::prepare(*proc_);
    proc_->start(QStringLiteral("/usr/bin/python3"), QStringList{sourcePath(script)} + args);
    if (!proc_->waitForStarted(10000))
        return fail(QStringLiteral("python3 não iniciou"));
    QByteArray line;
    // The line may arrive in pieces, so reading goes on until a line break; each wait has its own
    // 20 seconds.
    while (!line.contains('\n')) {
        if (!proc_->waitForReadyRead(20000))
            return fail(QString::fromLocal8Bit(proc_->readAllStandardError()));
        line += proc_->readAllStandardOutput();
    }
    const QByteArray first = line.left(line.indexOf('\n')).trimmed();
    if (!first.startsWith("PORT "))
        return fail(QString::fromLocal8Bit(first));
    // Text that is no number becomes 0 and counts as a failed start.
    port_ = first.mid(5).toInt();
    return port_ > 0;
}

bool PythonServerProcess::hold(bool stopped)
{
    if (!proc_ || proc_->state() != QProcess::Running)
        return false;
    return ::kill(pid_t(proc_->processId()), stopped ? SIGSTOP : SIGCONT) == 0;
}

} // namespace kqtest
