#pragma once
// This test program run again as a child that stops where its test says ("stopped" on its
// output) and is killed there, as a crash would end it.
#include "data/dm_tab.h"
#include "platform/core/app_paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <utility>

namespace stoppedchild {

// In the child: the data module on the parent's database files (the root of the environment).
inline void connectToRoot(TDMTab& dm)
{
    const QString root = AppPaths::root();
    for (const auto& [id, file] : {std::pair{DbId::Main, TDMTab::kMainFile}, std::pair{DbId::Trans, TDMTab::kTransFile},
                                   std::pair{DbId::Local, TDMTab::kLocalFile}})
        dm.setDatabase(id, root + QStringLiteral("/DadosFB/") + QLatin1String(file));
    dm.connectAll();
}

// In the child: says it stopped, then waits to be killed.
inline void stopHere()
{
    std::fputs("stopped\n", stdout);
    std::fflush(stdout);
    std::getchar();
}

// Runs the test class `childTest` with `vars` added to the environment until it stops, then
// kills it. Empty when it stopped and was killed; else what it wrote.
inline QByteArray runUntilStopped(const QString& childTest, const QList<std::pair<QString, QString>>& vars)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : vars)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {childTest});
    if (!child.waitForStarted(20000))
        return "not started";
    QByteArray out;
    while (!out.contains("stopped\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
    }
    if (!out.contains("stopped\n"))
        return out + child.readAllStandardError() + " (not stopped)";
    ::kill(pid_t(child.processId()), SIGKILL);
    if (!child.waitForFinished(20000))
        return "not killed";
    return {};
}

} // namespace stoppedchild
