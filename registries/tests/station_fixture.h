#pragma once
// Two workstations on one Firebird server: each its own data module, connected to the test's
// database files through the server, and the program's DMTab pointed at the one a step acts for.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/firebird_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

namespace stations {

inline const char* fileName(DbId d)
{
    switch (d) {
    case DbId::Main: return TDMTab::kMainFile;
    case DbId::Trans: return TDMTab::kTransFile;
    case DbId::Local: return TDMTab::kLocalFile;
    }
    return "";
}

// The server, its account in the settings of a root of the test's own, and the complete schema
// made once by that account (the server lets an account work only in the files it owns); each
// test takes fresh copies of those files.
class ServerFiles {
public:
    // False with *why when the server cannot start or the schema cannot be made.
    bool start(QString* why)
    {
        qputenv("KALUMETQUIB_ROOT", root_.path().toUtf8());
        if (!server_.start(why))
            return false;
        server_.useAccount();
        const QString t = root_.path() + QStringLiteral("/molde");
        QDir().mkpath(t);
        try {
            for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
                DatabaseSetup::createDelivered(t + u'/' + QLatin1String(fileName(d)), d);
            TDMTab dm;
            for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
                dm.setDatabase(d, t + u'/' + QLatin1String(fileName(d)));
            dm.connectAll();
            SchemaUpgrade(dm).run();
            DatabaseSetup::seedFirstRows(dm);
            dm.disconnectAll();
        } catch (const DbError& e) {
            if (why)
                *why = e.display();
            return false;
        }
        return true;
    }
    void stop()
    {
        server_.stop();
        qunsetenv("KALUMETQUIB_ROOT");
    }
    // Fresh copies of the three files; their server paths.
    bool fresh()
    {
        const QString t = root_.path() + QStringLiteral("/molde/");
        const QString d = root_.path() + QStringLiteral("/teste%1/").arg(++n_);
        QDir().mkpath(d);
        for (DbId id : {DbId::Main, DbId::Trans, DbId::Local}) {
            if (!QFile::copy(t + QLatin1String(fileName(id)), d + QLatin1String(fileName(id))))
                return false;
            paths_[int(id)] = server_.path(d + QLatin1String(fileName(id)));
        }
        return true;
    }
    QString path(DbId d) const { return paths_[int(d)]; }

private:
    QTemporaryDir root_;
    FirebirdServer server_;
    QString paths_[3];
    int n_ = 0;
};

struct Station {
    explicit Station(const ServerFiles& files)
    {
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            dm.setDatabase(d, files.path(d));
        dm.connectAll();
    }
    ~Station() { dm.disconnectAll(); }
    QVariant scalar(DbId db, const QString& sql, const QVariantMap& params = {})
    {
        return Sql::scalar(dm.db(db), sql, params);
    }
    void exec(DbId db, const QString& sql, const QVariantMap& params = {}) { Sql::exec(dm.db(db), sql, params); }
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

// A window brought to the front, as a person clicks it before typing into it.
inline bool bringForward(QWidget& w)
{
    if (!w.isVisible())
        w.show();
    w.raise();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace stations
