#pragma once
// What the benchmarks keep for the whole run (databases, their folders) is let go here, before
// the application object and the database driver go away; left to the end of the process,
// their destructors would run after the driver and crash.
#include "data/dm_tab.h"

#include <QFile>
#include <QString>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>
#include <QVariantList>
#include <QTemporaryDir>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/resource.h>

class QDate;
class QSqlDatabase;

#include <benchmark/benchmark.h>
struct OrderListDescriptor;
struct OrderListQuery;

namespace kqbench {
// Prints at the end of the run, for a case, its wall time per iteration beside the sum of its
// baselines' and the ratio (names as the run prints them, "BM_Key/3"); a pair is left out
// when a filter left either side out. Returns true, for registering at namespace scope.
bool compare(const std::string& subject, std::initializer_list<std::string> baselines);

// The whole run of a child started to open the three connections of the installation whose
// database folder is given, and end: its exit code.
int openConnectionsAndQuit(const QString& firebirdDir);

// Runs `release` when the benchmarks have run, last registered first.
void atEnd(std::function<void()> release);
void runAtEnd();

// A data module over three new delivered databases, connected, with the start-up's schema
// upgrade run when `upgrade`; in `folder`, or in a temporary folder of its own when empty.
// It and its folder are let go by runAtEnd.
TDMTab& newDataModule(bool upgrade, const QString& folder);
TDMTab& newDataModule(bool upgrade = false);

// A data module over new delivered databases (upgraded when `upgrade`), seeded by `seed` the
// first time it is asked for and kept for the run: one module for each seeding.
template <class Seed>
TDMTab& seededDataModule(bool upgrade, Seed seed)
{
    static TDMTab& dm = [&]() -> TDMTab& {
        TDMTab& made = newDataModule(upgrade);
        seed(made);
        return made;
    }();
    return dm;
}

// Points DMTab, the module that windows and the print entry read, at `dm` while it lives, and
// back at the one before afterwards.
class ProgramModule {
public:
    explicit ProgramModule(TDMTab& dm);
    ~ProgramModule();
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

private:
    TDMTab* before_;
};

// The installation of a case's set-up: KALUMETQUIB_ROOT set to a new temporary folder, three
// new delivered databases there, connected, their module standing as DMTab, and the start-up's
// schema upgrade run when `upgrade`.
struct ProgramSetUp {
    explicit ProgramSetUp(bool upgrade = false);
    QTemporaryDir dir;
    TDMTab dm;
    ProgramModule program{dm};
};

// One T for the whole run, let go by runAtEnd.
template <class T>
T& keptSetUp()
{
    static T* kept = [] {
        auto* made = new T;
        atEnd([made] { delete made; });
        return made;
    }();
    return *kept;
}

// A set-up that stands for the installation the program runs in (its root in
// KALUMETQUIB_ROOT, its module as DMTab): one such set-up lives at a time, and asking for
// another lets the previous one go first.
void holdSole(std::shared_ptr<void> setUp);
bool holdsSole(const void* setUp);
template <class T>
T& soleSetUp()
{
    static T* current = nullptr;
    if (!current || !holdsSole(current)) {
        holdSole({});
        auto made = std::make_shared<T>();
        current = made.get();
        holdSole(std::move(made));
    }
    return *current;
}

// `count` customers numbered 1.. in one transaction: names of a first and a last name and the
// number ("MARIA SILVA 1 LTDA"), every tenth deactivated.
void insertCustomers(const QSqlDatabase& main, int count);

// `count` products in one transaction, of 20 companies and 30 classes, described as "CAMISA
// AZUL TAM 7" (seven kinds, five colours), codes "REF-000001"...
void insertLookupProducts(const QSqlDatabase& trans, int count);

// Product `i`'s photo of 2000 x 1500 written as a JPEG at `path`: a gradient and a mark of its
// own, so no two products share a picture.
void writeProductPhoto(const QString& path, int i);

// The page count pdfinfo reads in a PDF; 0 when it cannot.
int pdfPages(const QString& pdf);

// Three new delivered databases in `folder`, set in `dm` and connected.
void createDatabases(TDMTab& dm, const QString& folder);

// The program installed as its set-up does, under `root` (KALUMETQUIB_ROOT is set to it), with
// a data module connected to the installed files.
std::unique_ptr<TDMTab> installAndConnect(const QString& root);

// The set-up of a case over the program as its set-up installs it (installAndConnect), in a
// temporary folder of its own.
struct InstalledSetUp {
    QTemporaryDir root;
    std::unique_ptr<TDMTab> dm = installAndConnect(root.path());
};

// Starts the peak below from what the process holds now (Linux), so a case's peak is its own.
inline void resetPeakRss()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The order lists' baseline: the joined header and customer columns of `headerTable`'s
// documents dated from..to, fetched forward only into vectors of their values; the rows read.
size_t bareListSelect(const QSqlDatabase& main, const QString& headerTable, const QDate& from, const QDate& to);

// A list window's case: the list of `d` searched with `q` and shown in its model each
// iteration, its row count and the peak memory as counters.
void runListSearch(benchmark::State& state, TDMTab& dm, const OrderListDescriptor& d, const OrderListQuery& q);

// The process's peak resident memory so far, in KiB.
inline long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The process's peak resident memory since the last resetPeakRss (VmHWM, Linux), in KiB.
// getrusage's figure is not reset: a thread's exit folds the peak of that moment into it.
inline long peakSinceResetKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The process's resident memory now, in KiB (Linux).
inline long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A baseline's statement, forward only, with those of `params` it names bound; a statement
// that fails ends the case with the engine's words as its error (runGuarded), so a baseline
// never times a read that did not run.
inline QSqlQuery read(const QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ran = q.prepare(sql);
    for (auto it = params.cbegin(); ran && it != params.cend(); ++it)
        if (sql.contains(it.key()))
            q.bindValue(it.key(), it.value());
    ran = ran && q.exec();
    if (!ran)
        throw std::runtime_error(QStringLiteral("bench: %1").arg(q.lastError().text()).toStdString());
    return q;
}

// What a baseline does with a result: the first `columns` values of every row into `out`;
// returns the rows held.
inline size_t drain(QSqlQuery& q, int columns, std::vector<QVariantList>& out)
{
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < columns; ++i)
            v << q.value(i);
        out.push_back(std::move(v));
    }
    return out.size();
}
}

namespace kqbench {
// Runs a case's body; what its set-up or a run throws ends that case with the error as its
// result, and the run goes on to the next case.
void runGuarded(benchmark::State& state, void (*body)(benchmark::State&));
void runGuarded(benchmark::State& state, const std::function<void(benchmark::State&)>& body);
// compare() for names made at run time.
void compareOne(const std::string& subject, const std::string& baseline);
// Each compared case and its baselines, a line each ("case<TAB>a + b").
void printComparisonList();
}

namespace kqbench {
// Where a baseline's statements run: on the session's connections, open before the case, or on
// connections of their own opened and closed in each iteration, as a report run opens its
// worker's before its first statement (the attachment and the engine's first reading of the
// tables' definitions on it are then part of the baseline).
enum class Connections { SessionOpen, OwnPerRun };

// One iteration's connections: `session`'s own, or new ones to the databases `used` names,
// open while it lives.
class IterationConnections {
public:
    IterationConnections(Connections on, TDMTab& session, const std::vector<DbId>& used) : session_(session)
    {
        if (on == Connections::SessionOpen)
            return;
        own_ = std::make_unique<TDMTab>();
        for (DbId d : used) {
            own_->setDatabase(d, session.databasePath(d));
            own_->connect(d);
        }
    }
    TDMTab& dm() { return own_ ? *own_ : session_; }

private:
    TDMTab& session_;
    std::unique_ptr<TDMTab> own_;
};
}

namespace kqbench {
// A baseline's check, run once, that it gathered the figures its window shows: a mismatch
// ends the case with both figures as its error (runGuarded), so a ratio never compares
// unlike work.
inline void sameFigure(const QString& what, const QString& baseline, const QString& window)
{
    if (baseline != window)
        throw std::runtime_error(QStringLiteral("baseline figures differ from the window's: %1 is %2 here, %3 in the window")
                                     .arg(what, baseline, window)
                                     .toStdString());
}
}

// BENCHMARK with the case run through runGuarded.
#define KQ_BENCHMARK(f)                                                                            \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* const kqBenchCase_##f =             \
        ::benchmark::RegisterBenchmark(#f, [](::benchmark::State& s) { ::kqbench::runGuarded(s, f); })
