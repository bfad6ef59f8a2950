#include "data/dm_tab.h"

#include "data/db_error.h"
#include "data/firebird.h"
#include "platform/core/app_paths.h"
#include "platform/core/session_signals.h"

#include <QFileInfo>
#include <QSqlError>

TDMTab* DMTab = nullptr;

namespace {
struct DataSetDef {
    const char* name;
    DbId db;
    const char* table;
};

// Every shared data set of the module with the table of its design text.
const DataSetDef kDataSets[] = {
#include "data/shared_datasets.inc"
};

int idx(DbId db) { return int(db); }
}

TDMTab::TDMTab(QObject* parent) : QObject(parent)
{
    const QString dir = AppPaths::firebirdDir();
    paths_[0] = dir + u'/' + QLatin1String(kMainFile);
    paths_[1] = dir + u'/' + QLatin1String(kTransFile);
    paths_[2] = dir + u'/' + QLatin1String(kLocalFile);
    for (DbId d : {DbId::Main, DbId::Trans, DbId::Local}) {
        const QString cn = connectionName(d);
        if (!QSqlDatabase::contains(cn))
            QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), cn);
    }
    if (!DMTab)
        DMTab = this;
}

TDMTab::~TDMTab()
{
    disconnectAll();
    queries_.clear();
    for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
        QSqlDatabase::removeDatabase(connectionName(d));
    if (DMTab == this)
        DMTab = nullptr;
}

QString TDMTab::connectionName(DbId db)
{
    switch (db) {
    case DbId::Main: return QString::fromLatin1(kMainName);
    case DbId::Trans: return QString::fromLatin1(kTransName);
    case DbId::Local: return QString::fromLatin1(kLocalName);
    }
    return {};
}

void TDMTab::setDatabase(DbId db, const QString& path)
{
    paths_[idx(db)] = path;
}

QString TDMTab::databasePath(DbId db) const
{
    return paths_[idx(db)];
}

void TDMTab::connect(DbId d)
{
    QSqlDatabase c = QSqlDatabase::database(connectionName(d), false);
    if (c.isOpen())
        return;
    const QString path = paths_[idx(d)];
    if (!AppPaths::isServerPath(path) && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("BANCO DE DADOS NÃO ENCONTRADO: %1").arg(path));
    c.setDatabaseName(path);
    c.setUserName(Firebird::user());
    c.setPassword(Firebird::password());
    c.setConnectOptions(Firebird::connectOptions());
    if (!c.open())
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS %1").arg(path), c.lastError());
    SessionSignals::reclaim();
}

void TDMTab::connectAll()
{
    connect(DbId::Main);
    connect(DbId::Trans);
    connect(DbId::Local);
}

void TDMTab::disconnect(DbId d)
{
    for (auto& q : queries_)
        if (q->database() == d)
            q->close();
    QSqlDatabase c = QSqlDatabase::database(connectionName(d), false);
    if (c.isOpen())
        c.close();
}

void TDMTab::disconnectAll()
{
    disconnect(DbId::Local);
    disconnect(DbId::Trans);
    disconnect(DbId::Main);
}

void TDMTab::reconnect(DbId d)
{
    disconnect(d);
    connect(d);
}

bool TDMTab::isConnected(DbId d) const
{
    return QSqlDatabase::database(connectionName(d), false).isOpen();
}

QSqlDatabase TDMTab::db(DbId d) const
{
    return QSqlDatabase::database(connectionName(d), false);
}

std::optional<DbId> TDMTab::queryDatabase(const QString& name)
{
    for (const auto& ds : kDataSets)
        if (name.compare(QLatin1String(ds.name), Qt::CaseInsensitive) == 0)
            return ds.db;
    return std::nullopt;
}

bool TDMTab::hasQuery(const QString& name) const
{
    return queryDatabase(name).has_value();
}

SharedQuery& TDMTab::Q(const QString& name)
{
    const QString key = name.toUpper();
    auto it = queries_.find(key);
    if (it != queries_.end())
        return **it;
    for (const auto& ds : kDataSets) {
        if (name.compare(QLatin1String(ds.name), Qt::CaseInsensitive) == 0) {
            const DbId d = ds.db;
            auto q = std::make_shared<SharedQuery>(QString::fromLatin1(ds.name), d, QString::fromLatin1(ds.table),
                                                   [this, d] { return db(d); });
            queries_.insert(key, q);
            return *q;
        }
    }
    throw DbError(QStringLiteral("CONSULTA DESCONHECIDA: %1").arg(name));
}
