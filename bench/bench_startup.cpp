// Time from process start to the main window shown with the three databases open and the
// customer list of 100 000 customers read, beside opening the three connections alone (in this
// process, and in a process of its own started for that).
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/app_paths.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
constexpr int kStartCustomers = 100000;

void openTheThreeConnections(const QString& fb)
{
    TDMTab dm;
    dm.setDatabase(DbId::Main, fb + QStringLiteral("/KALMETQUIB_FB.FDB"));
    dm.setDatabase(DbId::Trans, fb + QStringLiteral("/KALMETQUIBTRANS_FB.FDB"));
    dm.setDatabase(DbId::Local, fb + QStringLiteral("/KALMETQUIBLOCAL_FB.FDB"));
    dm.connectAll();
    dm.disconnectAll();
}

struct Installation {
    QTemporaryDir root;
    QString work;
    Installation()
    {
        qputenv("KALUMETQUIB_ROOT", root.path().toUtf8());
        work = root.path() + QStringLiteral("/Programa");
        runInstallInit(work);
        TDMTab dm;
        const QString fb = AppPaths::firebirdDir();
        dm.setDatabase(DbId::Main, fb + QStringLiteral("/KALMETQUIB_FB.FDB"));
        dm.connect(DbId::Main);
        kqbench::insertCustomers(dm.db(DbId::Main), kStartCustomers);
        dm.disconnectAll();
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

// Started and timed until it says "ready" on its output; its end is waited for untimed.
bool timedUntilReady(benchmark::State& state, QProcess& p)
{
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(60000)) {
            state.SkipWithError("the program did not say it was ready");
            return false;
        }
    }
    state.PauseTiming();
    const bool ended = p.waitForFinished(60000) && p.exitCode() == 0;
    state.ResumeTiming();
    if (!ended)
        state.SkipWithError("the program did not end");
    return ended;
}
}

// The program started in the installation: the three connections opened, the start-up's checks
// and reads, the main window shown with the first screen of its customer list.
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
        if (!timedUntilReady(state, p))
            break;
    }
}
KQ_BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_OpenThreeConnections(benchmark::State& state)
{
    installation();
    const QString fb = AppPaths::firebirdDir();
    for (auto _ : state)
        openTheThreeConnections(fb);
}
KQ_BENCHMARK(BM_OpenThreeConnections)->Unit(benchmark::kMillisecond)->Iterations(10);

// A process of its own (this program, told so) that opens the three connections, says "ready"
// and ends.
static void BM_OpenThreeConnectionsNewProcess(benchmark::State& state)
{
    installation();
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KQ_BENCH_OPEN_CONNECTIONS"), AppPaths::firebirdDir());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        if (!timedUntilReady(state, p))
            break;
    }
}
KQ_BENCHMARK(BM_OpenThreeConnectionsNewProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

namespace kqbench {
int openConnectionsAndQuit(const QString& firebirdDir)
{
    try {
        TDMTab dm;
        dm.setDatabase(DbId::Main, firebirdDir + QStringLiteral("/KALMETQUIB_FB.FDB"));
        dm.setDatabase(DbId::Trans, firebirdDir + QStringLiteral("/KALMETQUIBTRANS_FB.FDB"));
        dm.setDatabase(DbId::Local, firebirdDir + QStringLiteral("/KALMETQUIBLOCAL_FB.FDB"));
        dm.connectAll();
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        dm.disconnectAll();
    } catch (...) {
        return 1;
    }
    return 0;
}
}

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_StartToMainWindow", {"BM_OpenThreeConnections"})
    && kqbench::compare("BM_StartToMainWindow", {"BM_OpenThreeConnectionsNewProcess"});
