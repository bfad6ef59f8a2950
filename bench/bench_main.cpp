// The benchmark program: the paths users wait on, each beside a bare baseline doing the same
// work, with the peak memory of the process printed at the end.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "platform/core/app_paths.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace kqbench {
namespace {
std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> r;
    return r;
}
}
void atEnd(std::function<void()> release) { releases().push_back(std::move(release)); }

ProgramModule::ProgramModule(TDMTab& dm) : before_(DMTab) { DMTab = &dm; }
ProgramModule::~ProgramModule() { DMTab = before_; }
namespace {
std::shared_ptr<void>& soleHeld()
{
    static std::shared_ptr<void> held;
    return held;
}
}

void holdSole(std::shared_ptr<void> setUp)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        atEnd([] { soleHeld().reset(); });
    }
    soleHeld().reset(); // the previous set-up's connections close before the next one opens
    soleHeld() = std::move(setUp);
}

bool holdsSole(const void* setUp) { return soleHeld().get() == setUp; }

void createDatabases(TDMTab& dm, const QString& folder)
{
    const struct {
        DbId db;
        const char* file;
    } files[] = {{DbId::Main, TDMTab::kMainFile}, {DbId::Trans, TDMTab::kTransFile}, {DbId::Local, TDMTab::kLocalFile}};
    for (const auto& f : files) {
        const QString path = folder + u'/' + QLatin1String(f.file);
        DatabaseSetup::createDelivered(path, f.db);
        dm.setDatabase(f.db, path);
    }
    dm.connectAll();
}

std::unique_ptr<TDMTab> installAndConnect(const QString& root)
{
    qputenv("KALUMETQUIB_ROOT", root.toUtf8());
    const QString err = runInstallInit(root + QStringLiteral("/Programa"));
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    const QString fb = AppPaths::firebirdDir() + u'/';
    auto dm = std::make_unique<TDMTab>();
    dm->setDatabase(DbId::Main, fb + QLatin1String(TDMTab::kMainFile));
    dm->setDatabase(DbId::Trans, fb + QLatin1String(TDMTab::kTransFile));
    dm->setDatabase(DbId::Local, fb + QLatin1String(TDMTab::kLocalFile));
    dm->connectAll();
    return dm;
}

TDMTab& newDataModule(bool upgrade, const QString& folder)
{
    std::shared_ptr<QTemporaryDir> dir;
    QString at = folder;
    if (at.isEmpty()) {
        dir = std::make_shared<QTemporaryDir>();
        at = dir->path();
    }
    QDir().mkpath(at);
    auto dm = std::make_shared<TDMTab>();
    createDatabases(*dm, at);
    if (upgrade)
        SchemaUpgrade(*dm).run();
    // the connections close before their files go
    atEnd([dm, dir]() mutable {
        dm.reset();
        dir.reset();
    });
    return *dm;
}

TDMTab& newDataModule(bool upgrade) { return newDataModule(upgrade, QString()); }

void runAtEnd()
{
    auto& r = releases();
    while (!r.empty()) {
        auto f = std::move(r.back());
        r.pop_back();
        f();
    }
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kqbench::runAtEnd();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory: %ld KiB\n", ru.ru_maxrss);
    return 0;
}
