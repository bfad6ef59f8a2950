#pragma once
// Workstations on one Firebird server: the server with its account in the settings of a root of
// the test's own, the database files that account makes there, and each station its own data
// module connected to them through the server, the program's DMTab pointed at the one a step
// acts for.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/firebird_server.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

namespace kqtest::stations {

inline const char* fileName(DbId d)
{
    switch (d) {
    case DbId::Main: return TDMTab::kMainFile;
    case DbId::Trans: return TDMTab::kTransFile;
    case DbId::Local: return TDMTab::kLocalFile;
    }
    return "";
}

// Runs `step`; false with the error's text in *why where it throws a DbError.
inline bool runs(const std::function<void()>& step, QString* why)
{
    try {
        step();
    } catch (const DbError& e) {
        if (why)
            *why = e.display();
        return false;
    }
    return true;
}

// The server, its account (KALUMETQUIB_ROOT names the root) and the files made by that account
// in a folder of the root under the program's names (the server lets an account work only in
// the files it owns). A test works on those files, or takes fresh copies of them for each case.
class ServerFiles {
public:
    struct Options {
        QList<DbId> files{DbId::Main, DbId::Trans, DbId::Local};
        bool upgrade = true;            // the upgrade's tables and columns
        bool firstRows = true;          // the rows a new installation starts with (with the upgrade)
        bool localThroughServer = true; // else the local file is named as a plain file
        QString folder = QStringLiteral("molde"); // "DadosFB": where the program looks for them
    };

    // False with *why when the server cannot start or the files cannot be made.
    bool start(QString* why) { return start(why, Options{}); }
    bool start(QString* why, const Options& o)
    {
        options_ = o;
        qputenv("KALUMETQUIB_ROOT", root_.path().toUtf8());
        if (!server_.start(why))
            return false;
        server_.useAccount();
        QDir().mkpath(dir());
        const bool made = runs(
            [&] {
                for (DbId d : o.files)
                    DatabaseSetup::createDelivered(file(d), d);
                if (o.upgrade) {
                    TDMTab dm;
                    for (DbId d : o.files)
                        dm.setDatabase(d, file(d));
                    dm.connectAll();
                    SchemaUpgrade(dm).run();
                    if (o.firstRows)
                        DatabaseSetup::seedFirstRows(dm);
                    dm.disconnectAll();
                }
            },
            why);
        if (!made)
            return false;
        for (DbId d : o.files)
            paths_[int(d)] = serverPath(file(d), d);
        return true;
    }
    void stop()
    {
        server_.stop();
        qunsetenv("KALUMETQUIB_ROOT");
    }
    // Fresh copies of the files made; path() names them from now on.
    bool fresh()
    {
        const QString d = root_.path() + QStringLiteral("/teste%1/").arg(++n_);
        QDir().mkpath(d);
        for (DbId id : options_.files) {
            if (!QFile::copy(file(id), d + QLatin1String(fileName(id))))
                return false;
            paths_[int(id)] = serverPath(d + QLatin1String(fileName(id)), id);
        }
        return true;
    }
    // How a data module names the file: through the server.
    QString path(DbId d) const { return paths_[int(d)]; }
    // A module on the files made (the current copies), connected; throws DbError.
    void connect(TDMTab& dm) const
    {
        for (DbId d : options_.files)
            dm.setDatabase(d, path(d));
        for (DbId d : options_.files)
            dm.connect(d);
    }
    // The file made, on disk.
    QString file(DbId d) const { return dir() + u'/' + QLatin1String(fileName(d)); }
    QString root() const { return root_.path(); }
    const FirebirdServer& server() const { return server_; }

private:
    QString dir() const { return root_.path() + u'/' + options_.folder; }
    QString serverPath(const QString& f, DbId d) const
    {
        return d == DbId::Local && !options_.localThroughServer ? f : server_.path(f);
    }
    QTemporaryDir root_;
    FirebirdServer server_;
    Options options_;
    QString paths_[3];
    int n_ = 0;
};

// The files on the server with one module of the program's on them, as a single workstation
// works while a test plays the other.
struct ServerModule {
    // False with *why when the server, the files or the module's connections fail.
    bool start(QString* why, const ServerFiles::Options& o)
    {
        if (!files.start(why, o))
            return false;
        dm = std::make_unique<TDMTab>();
        return runs([&] { files.connect(*dm); }, why);
    }
    void stop()
    {
        dm.reset();
        files.stop();
    }
    ServerFiles files;
    std::unique_ptr<TDMTab> dm;
};

// A workstation's own module. The module's connection names are picked one station at a time,
// so stations may be made and ended on threads of their own.
inline QMutex stationNames;

struct Station {
    explicit Station(const ServerFiles& files)
        : dm(([] { stationNames.lock(); }(), nullptr))
    {
        stationNames.unlock();
        connected([&] { files.connect(dm); });
    }
    // On one file named as a child process is given it.
    Station(DbId db, const QString& path)
        : dm(([] { stationNames.lock(); }(), nullptr))
    {
        stationNames.unlock();
        connected([&] {
            dm.setDatabase(db, path);
            dm.connect(db);
        });
    }
    ~Station()
    {
        dm.disconnectAll();
        stationNames.lock(); // the module gives its names back in its destructor, after this
    }
    QVariant scalar(DbId db, const QString& sql, const QVariantMap& params = {})
    {
        return Sql::scalar(dm.db(db), sql, params);
    }
    void exec(DbId db, const QString& sql, const QVariantMap& params = {}) { Sql::exec(dm.db(db), sql, params); }

private:
    struct Unlock {
        ~Unlock() { stationNames.unlock(); }
    };
    // A connection that throws ends the module without the destructor: the names are held
    // for that end as well.
    void connected(const std::function<void()>& connect)
    {
        try {
            connect();
        } catch (...) {
            stationNames.lock();
            throw;
        }
    }

    Unlock unlock_; // ended after dm

public:
    TDMTab dm;
};

// What a window does while this lives runs on the station's connections.
class Acting {
public:
    explicit Acting(Station& s) : was_(DMTab) { DMTab = &s.dm; }
    ~Acting() { DMTab = was_; }
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;

private:
    TDMTab* was_;
};

// Workstations A and B of a case, on fresh copies of the files.
struct Pair {
    // False with *why where a copy, a connection or what `seed` runs at A fails.
    bool start(ServerFiles& files, const std::function<void(Station& a)>& seed, QString* why)
    {
        reset();
        if (!files.fresh()) {
            *why = QStringLiteral("the files could not be copied");
            return false;
        }
        return runs(
            [&] {
                a = std::make_unique<Station>(files);
                b = std::make_unique<Station>(files);
                if (seed)
                    seed(*a);
            },
            why);
    }
    void reset()
    {
        a.reset();
        b.reset();
    }
    Station& first(bool aFirst) { return aFirst ? *a : *b; }
    Station& second(bool aFirst) { return aFirst ? *b : *a; }
    std::unique_ptr<Station> a, b;
};

// The rows of a table of two-station cases: each case (in `column`) with the stations' fields
// the same or apart ("sameField") and either station saving first ("aFirst"), named "<case>,
// mesmo campo, A grava primeiro"; without a column, the four rows of the one case.
inline void savingOrderRows(const char* column = nullptr, const QStringList& cases = {})
{
    if (column)
        QTest::addColumn<QString>(column);
    QTest::addColumn<bool>("sameField");
    QTest::addColumn<bool>("aFirst");
    for (const QString& c : column ? cases : QStringList{QString()})
        for (bool same : {false, true})
            for (bool aFirst : {true, false}) {
                QStringList name;
                if (column)
                    name << c;
                name << (same ? QStringLiteral("mesmo campo") : QStringLiteral("campos diferentes"))
                     << (aFirst ? QStringLiteral("A grava primeiro") : QStringLiteral("B grava primeiro"));
                QTestData& row = QTest::newRow(qPrintable(name.join(QStringLiteral(", "))));
                if (column)
                    row << c;
                row << same << aFirst;
            }
}

// The two steps in the case's order, with what is checked between them; the second is not
// taken once the test has failed.
inline void inTurn(bool aFirst, const std::function<void()>& atA, const std::function<void()>& atB,
                   const std::function<void()>& between = {})
{
    (aFirst ? atA : atB)();
    if (between && !QTest::currentTestFailed())
        between();
    if (!QTest::currentTestFailed())
        (aFirst ? atB : atA)();
}

// A window brought to the front, as a person clicks it before typing into it.
inline bool bringForward(QWidget& w)
{
    if (!w.isVisible())
        w.show();
    w.raise();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace kqtest::stations
