/*
 * Prepares an installation in a fixed order: folders, the two ArqDir.txt lists, the database
 * files, then their tables and first rows. Each step needs the ones before it, and the first
 * failure ends the run with its text. What was made by then stays, and a repeated run skips the
 * lists and database files that exist.
 */
#include "app/install_init.h"

#include "data/arq_dir.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "platform/core/app_paths.h"

#include <QDir>
#include <QFileInfo>

QString runInstallInit(const QString& dirArg)
{
    const QString dir = QDir(dirArg).absolutePath();
    if (!AppPaths::ensureDir(dir))
        return QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA %1").arg(dir);
    const QString fb = AppPaths::firebirdDir();
    for (const QString& folder : {fb, AppPaths::emailDir(), AppPaths::ftpReceivedDir(), AppPaths::xmlBackupDir(),
                                  AppPaths::sqliteDir()})
        if (!AppPaths::ensureDir(folder))
            return QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA %1").arg(folder);

    // The order Main, Trans, Local has to match ids below, since both arrays are read with the
    // same index.
    const QString files[3] = {fb + u'/' + QLatin1String(TDMTab::kMainFile),
                              fb + u'/' + QLatin1String(TDMTab::kTransFile),
                              fb + u'/' + QLatin1String(TDMTab::kLocalFile)};
    const QStringList lines = {files[0], files[1], files[2], AppPaths::userName(),
                               QStringLiteral("\\Dropbox\\"), QStringLiteral("AtualizacaoRemotaQuib"),
                               AppPaths::root()};
    const QString arq = dir + QStringLiteral("/ArqDir.txt");
    // A list that is already there is kept with its contents; only a missing one is written.
    if (!QFileInfo::exists(arq) && !ArqDir::write(arq, lines))
        return QStringLiteral("NÃO FOI POSSÍVEL GRAVAR %1").arg(arq);
    const QString rootCopy = ArqDir::rootCopy();
    if (!QFileInfo::exists(rootCopy) && !ArqDir::write(rootCopy, lines))
        return QStringLiteral("NÃO FOI POSSÍVEL GRAVAR %1").arg(rootCopy);

    try {
        const DbId ids[3] = {DbId::Main, DbId::Trans, DbId::Local};
        for (int i = 0; i < 3; ++i)
            if (!QFileInfo::exists(files[i]))
                DatabaseSetup::createDelivered(files[i], ids[i]);
        // the connections turn forced writes on in a file found without them
        TDMTab dm;
        // The paths must be set before connectAll, and seeding follows the upgrade so that it
        // works on the upgraded tables.
        for (int i = 0; i < 3; ++i)
            dm.setDatabase(ids[i], files[i]);
        dm.connectAll();
        SchemaUpgrade(dm).run();
        DatabaseSetup::seedFirstRows(dm);
        dm.disconnectAll();
    } catch (const DbError& e) {
        return e.display();
    }
    return {};
}
