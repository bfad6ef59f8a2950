#include "testsupport/test_db.h"

#include "data/arq_dir.h"
#include "data/schema_upgrade.h"
#include "platform/core/app_paths.h"

#include <QDir>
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

// The schema built once per executable: [0] delivered only, [1] complete.
QString templateDir(bool older)
{
    static QTemporaryDir dirs[2];
    static bool built[2] = {false, false};
    const int i = older ? 0 : 1;
    if (!built[i]) {
        built[i] = true;
        const QString d = dirs[i].path();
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
    }
    return dirs[i].path();
}
}

TestDb::TestDb() : TestDb(Options{}) {}

TestDb::TestDb(Options o)
{
    hadRoot_ = qEnvironmentVariableIsSet("KALUMETQUIB_ROOT");
    oldRoot_ = qgetenv("KALUMETQUIB_ROOT");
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

void TestDb::close()
{
    dm_->disconnectAll();
}

void TestDb::reopen()
{
    dm_->connectAll();
}
