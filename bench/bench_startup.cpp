// Time from process start to the main window shown with the three databases open, beside
// opening the three connections alone.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "platform/core/app_paths.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {
struct Installation {
    QTemporaryDir root;
    QString work;
    Installation()
    {
        qputenv("KALUMETQUIB_ROOT", root.path().toUtf8());
        work = root.path() + QStringLiteral("/Programa");
        runInstallInit(work);
    }
};
Installation& installation()
{
    static Installation i;
    return i;
}
QString exe()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/kalumetquib");
}
}

static void BM_StartToMainWindow(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KALUMETQUIB_QUIT_WHEN_READY"), QStringLiteral("1"));
        env.insert(QStringLiteral("KALUMETQUIB_HEADLESS_MESSAGES"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(inst.work);
        p.start(exe(), {});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("the program did not start");
            break;
        }
    }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_OpenThreeConnections(benchmark::State& state)
{
    installation();
    const QString fb = AppPaths::firebirdDir();
    for (auto _ : state) {
        TDMTab dm;
        dm.setDatabase(DbId::Main, fb + QStringLiteral("/KALMETQUIB_FB.FDB"));
        dm.setDatabase(DbId::Trans, fb + QStringLiteral("/KALMETQUIBTRANS_FB.FDB"));
        dm.setDatabase(DbId::Local, fb + QStringLiteral("/KALMETQUIBLOCAL_FB.FDB"));
        dm.connectAll();
        dm.disconnectAll();
    }
}
BENCHMARK(BM_OpenThreeConnections)->Unit(benchmark::kMillisecond)->Iterations(10);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_StartToMainWindow", {"BM_OpenThreeConnections"});
