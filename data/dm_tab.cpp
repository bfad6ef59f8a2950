#include "data/dm_tab.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/firebird.h"
#include "data/record_in_use.h"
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

constexpr DbId kAll[] = {DbId::Main, DbId::Trans, DbId::Local};

QString baseName(DbId db)
{
    switch (db) {
    case DbId::Main: return QString::fromLatin1(TDMTab::kMainName);
    case DbId::Trans: return QString::fromLatin1(TDMTab::kTransName);
    case DbId::Local: return QString::fromLatin1(TDMTab::kLocalName);
    }
    return {};
}

// The plain names when all three are free, else the first numbered set that is.
QString freeNameSuffix()
{
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : u'#' + QString::number(n);
        bool free = true;
        for (DbId d : kAll)
            free = free && !QSqlDatabase::contains(baseName(d) + suffix);
        if (free)
            return suffix;
    }
}
}

TDMTab::TDMTab(QObject* parent) : QObject(parent)
{
    const QString dir = AppPaths::firebirdDir();
    paths_[0] = dir + u'/' + QLatin1String(kMainFile);
    paths_[1] = dir + u'/' + QLatin1String(kTransFile);
    paths_[2] = dir + u'/' + QLatin1String(kLocalFile);
    const QString suffix = freeNameSuffix();
    for (DbId d : kAll) {
        names_[idx(d)] = baseName(d) + suffix;
        QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), names_[idx(d)]);
    }
    if (!DMTab)
        DMTab = this;
}

TDMTab::~TDMTab()
{
    disconnectAll();
    queries_.clear();
    for (DbId d : kAll)
        QSqlDatabase::removeDatabase(connectionName(d));
    if (DMTab == this)
        DMTab = nullptr;
}

QString TDMTab::connectionName(DbId db) const
{
    return names_[idx(db)];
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
    const QString path = paths_[idx(d)];
    if (c.isOpen()) {
        if (openedOn_[idx(d)] == path)
            return;
        throw DbError(QStringLiteral("A CONEXÃO %1 JÁ ESTÁ ABERTA EM %2 - FECHE-A ANTES DE ABRIR %3")
                          .arg(connectionName(d), c.databaseName(), path));
    }
    if (!AppPaths::isServerPath(path) && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("BANCO DE DADOS NÃO ENCONTRADO: %1").arg(path));
    c.setDatabaseName(path);
    c.setUserName(Firebird::user());
    c.setPassword(Firebird::password());
    c.setConnectOptions(Firebird::connectOptions());
    if (!c.open())
        throwDbError(QStringLiteral("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS %1").arg(path), c.lastError());
    openedOn_[idx(d)] = path;
    // A file made by an installation cut short, or copied or restored from one with forced writes
    // off, is switched to the engine's default: a power cut would otherwise lose what was saved.
    if (Firebird::switchOnForcedWrites() && Firebird::forcedWrites(c) == false)
        bestEffort("the forced writes of a database this account may not change (its owner can)", [&] {
            Firebird::setForcedWrites(path, Firebird::user(), Firebird::password(), true);
        });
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
            q->release();
    QSqlDatabase c = QSqlDatabase::database(connectionName(d), false);
    if (c.isOpen())
        c.close();
    openedOn_[idx(d)].clear();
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
