#pragma once
#include "data/schema_catalogue.h"
#include "data/shared_query.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <memory>

// The data module: the three connections (main `KalmetQuib`, transfer `KalmetQuibTransFB`,
// local `KalmetLocalFB`) and the shared queries by their names (`QCli`, `QRep`…), each
// created on first use and bound to its database. One instance per process (`DMTab`),
// owned by the application.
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

    static QString connectionName(DbId db);

    // Points a connection at a file (native path) or a server database ("host:path",
    // "host/port:path"); takes effect at the next connect.
    void setDatabase(DbId db, const QString& path);
    QString databasePath(DbId db) const;

    void connect(DbId db);      // throws DbError with a clear message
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
};

// The process's data module; null until the main window (or a test) creates one.
extern TDMTab* DMTab;
