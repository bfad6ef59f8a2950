#pragma once
// The kill tests' child: this test executable started on one test class with variables added to
// its environment, run until it prints a line, then killed outright.
#include <QCoreApplication>
#include <QPair>
#include <QProcess>
#include <QString>

#include <csignal>
#include <functional>

namespace killtest {

// Empty when the child printed `wanted` and was killed; otherwise what went wrong.
inline QString runChildUntilKilled(const QString& testClass, const QList<QPair<QString, QString>>& vars,
                                   const QByteArray& wanted, const std::function<void()>& beforeKill = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : vars)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {testClass});
    if (!child.waitForStarted(20000))
        return QStringLiteral("the child did not start");
    QByteArray out;
    while (!out.contains(wanted) && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
    }
    if (!out.contains(wanted))
        return QString::fromLocal8Bit(child.readAllStandardError());
    if (beforeKill)
        beforeKill();
    ::kill(pid_t(child.processId()), SIGKILL);
    if (!child.waitForFinished(20000))
        return QStringLiteral("the child did not end");
    return {};
}

} // namespace killtest
