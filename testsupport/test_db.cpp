#include "testsupport/test_db.h"

#include "data/arq_dir.h"
#include "data/firebird.h"
#include "data/schema_upgrade.h"
#include "platform/core/app_paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDateTime>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QFile>
#include <QtTest>

namespace {
const char* fileName(DbId db)
{
    switch (db) {
    case DbId::Main: return TDMTab::kMainFile;
    case DbId::Trans: return TDMTab::kTransFile;
    case DbId::Local: return TDMTab::kLocalFile;
    }
    return "";
}

void buildTemplate(const QString& d, bool older)
{
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
        DatabaseSetup::createDelivered(d + u'/' + QLatin1String(fileName(db)), db);
    if (!older) {
        TDMTab dm;
        for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
            dm.setDatabase(db, d + u'/' + QLatin1String(fileName(db)));
        dm.connectAll();
        SchemaUpgrade up(dm);
        up.run();
        DatabaseSetup::seedFirstRows(dm);
        dm.disconnectAll();
    }
    // Every attachment to a fresh copy would allocate, clear and at detach unmap the engine's
    // default 16 MB cache, the largest share of a test's database set-up; the test databases
    // are a few megabytes, which 256 pages hold. Nor do throw-away copies wait for the disk at
    // every commit (the connections leave them so: see TestDb's constructor).
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local}) {
        Firebird::setPageBuffers(d + u'/' + QLatin1String(fileName(db)), Firebird::user(), Firebird::password(), 256);
        Firebird::setForcedWrites(d + u'/' + QLatin1String(fileName(db)), Firebird::user(), Firebird::password(), false);
    }
}

bool templateComplete(const QString& d)
{
    if (!QFileInfo::exists(d + QStringLiteral("/ready")))
        return false;
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
        if (!QFileInfo::exists(d + u'/' + QLatin1String(fileName(db))))
            return false;
    return true;
}

// The schema built once per test executable build and day and shared by its test processes
// (ctest runs each test class in a process of its own): [0] delivered only, [1] complete. The
// folder is named by the executable, its build time and the day (the schema's seed rows carry
// the date they were made), so a new build makes a new one and removes those of the earlier
// builds of the same executable; another day's folder of the same build is left alone, since a
// run that passes midnight may still be copying from it.
QString templateDir(bool older)
{
    static QString dirs[2];
    static const QString base = QDir::tempPath() + QStringLiteral("/kq_testdb_templates");
    const int i = older ? 0 : 1;
    if (!dirs[i].isEmpty() && templateComplete(dirs[i]))
        return dirs[i];
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString owner =
        QString::fromLatin1(QCryptographicHash::hash(exe.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString build = owner + u'-' + QString::number(exe.lastModified().toMSecsSinceEpoch()) + u'-';
    const QString d = base + u'/' + build + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
        + (older ? QStringLiteral("-older") : QString());
    QDir().mkpath(base);
    QLockFile lock(base + u'/' + owner + QStringLiteral(".lock"));
    if (!lock.lock())
        qFatal("TestDb: cannot lock the template folder");
    if (!templateComplete(d)) {
        for (const QString& old : QDir(base).entryList({owner + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (old.endsWith(QLatin1String("-older")) == older && !old.startsWith(build))
                QDir(base + u'/' + old).removeRecursively();
        QDir().mkpath(d);
        buildTemplate(d, older);
        QFile ready(d + QStringLiteral("/ready"));
        if (!ready.open(QIODevice::WriteOnly))
            qFatal("TestDb: cannot mark the template folder");
    }
    dirs[i] = d;
    return d;
}
}

TestDb::TestDb() : TestDb(Options{}) {}

TestDb::TestDb(Options o)
{
    hadRoot_ = qEnvironmentVariableIsSet("KALUMETQUIB_ROOT");
    oldRoot_ = qgetenv("KALUMETQUIB_ROOT");
    Firebird::setSwitchOnForcedWrites(false);
    const QString src = templateDir(o.olderSchema);
    qputenv("KALUMETQUIB_ROOT", root().toUtf8());
    QDir().mkpath(root() + QStringLiteral("/DadosFB"));
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
        if (!QFile::copy(src + u'/' + QLatin1String(fileName(db)), file(db)))
            qFatal("TestDb: cannot copy the template database");
    ArqDir::write(arqDir(), {file(DbId::Main), file(DbId::Trans), file(DbId::Local)});
    dm_ = std::make_unique<TDMTab>();
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
        dm_->setDatabase(db, file(db));
    if (o.connect)
        dm_->connectAll();
}

TestDb::~TestDb()
{
    dm_.reset();
    if (hadRoot_)
        qputenv("KALUMETQUIB_ROOT", oldRoot_);
    else
        qunsetenv("KALUMETQUIB_ROOT");
}

std::unique_ptr<TDMTab> TestDb::anotherWorkstation() const
{
    auto other = std::make_unique<TDMTab>();
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
        other->setDatabase(db, file(db));
    other->connectAll();
    return other;
}

void TestDb::connectTo(TDMTab& dm, const QString& root)
{
    Firebird::setSwitchOnForcedWrites(false);
    for (DbId db : {DbId::Main, DbId::Trans, DbId::Local})
        dm.setDatabase(db, root + QStringLiteral("/DadosFB/") + QLatin1String(fileName(db)));
    dm.connectAll();
}

QString TestDb::file(DbId db) const
{
    return root() + QStringLiteral("/DadosFB/") + QLatin1String(fileName(db));
}

void TestDb::exec(DbId db, const QString& sql, const QVariantMap& params)
{
    Sql::exec(dm_->db(db), sql, params);
}

QVariant TestDb::scalar(DbId db, const QString& sql, const QVariantMap& params)
{
    return Sql::scalar(dm_->db(db), sql, params);
}

QStringList TestDb::values(DbId db, const QString& sql, const QVariantMap& params)
{
    QStringList out;
    QSqlQuery q = Sql::exec(dm_->db(db), sql, params);
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i)
            out << q.value(i).toString();
    return out;
}

void TestDb::close()
{
    dm_->disconnectAll();
}

void TestDb::reopen()
{
    dm_->connectAll();
}
