/*
 * Runs the test executable again as a child and kills it at a line the child prints, the two sides
 * meeting only through the child's standard output. The parent collects that output in runAndKill,
 * which millisecondsUntil also uses for its timed run. The child prints its word through say or
 * sayAndWaitToBeKilled.
 */
#include "testsupport/child_kill.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <cstdio>

namespace kqtest {

namespace {

// Whether `out` holds the whole line that starts with `waitFor`.
bool reached(const QByteArray& out, const QByteArray& waitFor)
{
    const qsizetype at = out.indexOf(waitFor);
    // A read can end in the middle of a line, so "stopped" alone keeps the parent waiting and
    // "stopped\n" ends the wait.
    return at >= 0 && (waitFor.endsWith('\n') || out.indexOf('\n', at) >= 0);
}

} // namespace

QString runAndKill(const QStringList& args, const QList<QPair<QString, QString>>& env, const QByteArray& waitFor,
                   const std::function<void()>& beforeKill, QByteArray* output)
{
    QProcess child;
    QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env)
        vars.insert(name, value);
    child.setProcessEnvironment(vars);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForStarted(20000))
        return QStringLiteral("the child did not start");
    QByteArray out;
    while (!reached(out, waitFor) && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        // Reading after the wait in the same pass keeps the last words of a child that ended
        // meanwhile, for the check below the loop.
        out += child.readAllStandardOutput();
    }
    // Filled before the check, so the caller has the output on that failure too.
    if (output)
        *output = out;
    if (!reached(out, waitFor))
        return QStringLiteral("the child ended before \"%1\": %2 %3")
            .arg(QString::fromUtf8(waitFor).trimmed(), QString::fromLocal8Bit(out), QString::fromLocal8Bit(child.readAllStandardError()));
    if (beforeKill)
        beforeKill();
    ::kill(pid_t(child.processId()), SIGKILL);
    if (!child.waitForFinished(60000))
        return QStringLiteral("the child did not end");
    return {};
}

int millisecondsUntil(const QStringList& args, const QList<QPair<QString, QString>>& env, const QByteArray& waitFor)
{
    QElapsedTimer t;
    t.start();
    const QString failed = runAndKill(args, env, waitFor);
    if (!failed.isEmpty())
        qFatal("the whole run failed: %s", qPrintable(failed));
    return int(t.elapsed());
}

void say(const char* word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered, so without the flush the parent would not see the word while
    // the child waits.
    std::fflush(stdout);
}

void sayAndWaitToBeKilled(const char* word)
{
    say(word);
    std::getchar();
}

} // namespace kqtest
