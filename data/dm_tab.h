#pragma once
#include "data/schema_catalogue.h"
#include "data/shared_query.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <memory>

// The data module: the three connections (main `KalmetQuib`, transfer `KalmetQuibTransFB`,
// local `KalmetLocalFB`) and the shared queries by their names (`QCli`, `QRep`…), each
// created on first use and bound to its database. The program has one (`DMTab`), owned by the
// application. Each module has connections of its own: a module made while those names are
// taken (a second workstation in a test, a benchmark's own databases) gets the names with a
// number behind them, so it never works on another module's databases.
class TDMTab : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kMainName = "KalmetQuib";
    static constexpr const char* kTransName = "KalmetQuibTransFB";
    static constexpr const char* kLocalName = "KalmetLocalFB";
    static constexpr const char* kMainFile = "KALMETQUIB_FB.FDB";
    static constexpr const char* kTransFile = "KALMETQUIBTRANS_FB.FDB";
    static constexpr const char* kLocalFile = "KALMETQUIBLOCAL_FB.FDB";

    explicit TDMTab(QObject* parent = nullptr);
    ~TDMTab() override;

    // This module's name of the connection (the names above for the program's module).
    QString connectionName(DbId db) const;

    // Points a connection at a file (native path) or a server database ("host:path",
    // "host/port:path"); takes effect at the next connect.
    void setDatabase(DbId db, const QString& path);
    QString databasePath(DbId db) const;

    // Opens the connection on the path set; nothing to do when it is open on that path already.
    // Throws DbError with a clear message, also when it is open on another path (set while
    // open: close it first).
    void connect(DbId db);
    void connectAll();          // main, transfer, local, in this order
    void disconnect(DbId db);   // closes the shared queries on it first
    void disconnectAll();
    void reconnect(DbId db);
    bool isConnected(DbId db) const;

    QSqlDatabase db(DbId db) const;
    QSqlDatabase KalmetQuib() const { return db(DbId::Main); }
    QSqlDatabase KalmetQuibTransFB() const { return db(DbId::Trans); }
    QSqlDatabase KalmetLocalFB() const { return db(DbId::Local); }

    // A shared query by its name; throws DbError for a name the module does not hold.
    SharedQuery& Q(const QString& name);
    bool hasQuery(const QString& name) const;
    // The database a shared data set belongs to.
    static std::optional<DbId> queryDatabase(const QString& name);

private:
    QHash<QString, std::shared_ptr<SharedQuery>> queries_;
    QString paths_[3];
    QString names_[3];
    QString openedOn_[3]; // the path each connection was opened on; empty while closed
};

// The process's data module; null until the main window (or a test) creates one.
extern TDMTab* DMTab;
