/*
 * Gives each TDMServidor two SQLite connections, registered with Qt in the constructor but opened
 * only on request. Both open calls go through openExisting(), which returns an empty string on
 * success and a message otherwise. renew() and release() own the instance behind the global
 * DMServidor, and the destructor clears that pointer when the current instance goes.
 */
#include "exchange/dm_servidor.h"

#include "data/db_error.h"

#include "platform/core/app_paths.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <atomic>

TDMServidor* DMServidor = nullptr;

namespace {
std::atomic<int> instances{0};
}

QString TDMServidor::phoneMasterPath()
{
    return AppPaths::sqliteDir() + u'/' + QLatin1String(kPhoneMasterFile);
}

QString TDMServidor::receivedOrdersPath()
{
    return AppPaths::sqliteDir() + u'/' + QLatin1String(kReceivedOrdersFile);
}

TDMServidor::TDMServidor(QObject* parent) : QObject(parent)
{
    // The counter only grows, so the first instance gets "FDConnectionDP_1" and no later one
    // repeats a name; addDatabase() with a name in use would replace that connection.
    const int n = ++instances;
    dpName_ = QStringLiteral("FDConnectionDP_%1").arg(n);
    liteName_ = QStringLiteral("FDConnLite_%1").arg(n);
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), dpName_);
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), liteName_);
}

TDMServidor::~TDMServidor()
{
    if (DMServidor == this)
        DMServidor = nullptr;
    // Closed before removal, and no QSqlDatabase is kept as a member, because Qt warns when a
    // connection is removed while a handle to it remains.
    closeAll();
    QSqlDatabase::removeDatabase(dpName_);
    QSqlDatabase::removeDatabase(liteName_);
}

// The false keeps Qt from opening the connection on access, so the handle returned may be closed.
QSqlDatabase TDMServidor::FDConnectionDP() const { return QSqlDatabase::database(dpName_, false); }
QSqlDatabase TDMServidor::FDConnLite() const { return QSqlDatabase::database(liteName_, false); }

QString TDMServidor::openExisting(QSqlDatabase& db, const QString& path, bool createMissing)
{
    if (db.isOpen())
        return {};
    if (createMissing && !AppPaths::ensureDir(QFileInfo(path).absolutePath()))
        return QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA %1").arg(QFileInfo(path).absolutePath());
    // mode=rw: a missing file is an error, not a new empty database (rwc where it may be made)
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(createMissing ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
    // SQLite reads the mode only from a URI name, hence the encoded URL and the QSQLITE_OPEN_URI
    // option. A locked file is waited for up to 5 seconds.
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (db.open())
        return {};
    // The error is read before close().
    const QString why = db.lastError().text();
    db.close();
    return loggedDetail(QStringLiteral("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS %1").arg(QFileInfo(path).fileName()), why);
}

QString TDMServidor::openPhoneMaster()
{
    QSqlDatabase db = FDConnectionDP();
    return openExisting(db, phoneMasterPath());
}

QString TDMServidor::openReceivedOrders(bool createMissing)
{
    QSqlDatabase db = FDConnLite();
    return openExisting(db, receivedOrdersPath(), createMissing);
}

void TDMServidor::closeAll()
{
    FDConnectionDP().close();
    FDConnLite().close();
}

TDMServidor* TDMServidor::renew()
{
    // A pointer kept from an earlier renew() is dangling after this.
    release();
    DMServidor = new TDMServidor;
    return DMServidor;
}

void TDMServidor::release()
{
    delete DMServidor;
    DMServidor = nullptr;
}
