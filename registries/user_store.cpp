#include "registries/user_store.h"

#include "data/db_error.h"
#include "platform/core/app_paths.h"
#include "platform/secrets/password_verifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

RegistryDescriptor UserStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet049");
    d.title = QStringLiteral("Cadastro de usuário - 049");
    d.queryName = QStringLiteral("QUsuSen");
    d.table = QStringLiteral("USUSEN");
    d.codeColumn = QStringLiteral("CODUSU");
    d.listColumns = {{QStringLiteral("CODUSU"), QStringLiteral("Cod."), 50},
                     {QStringLiteral("NOME"), QStringLiteral("NOME"), 200},
                     {QStringLiteral("PASTA"), QStringLiteral("PASTA"), 300}};
    return d;
}

UserStore::UserStore(TDMTab& dm) : dm_(dm), store_(dm, Descriptor()) {}

QString UserStore::normaliseFolder(const QString& typed, const QString& current)
{
    QString path = typed.trimmed().isEmpty() ? current : AppPaths::toNative(typed.trimmed());
    if (path.isEmpty())
        return {};
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return QDir::toNativeSeparators(path);
}

bool UserStore::sameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

namespace {
// Copies to a temporary name and renames: either the whole file arrives or nothing does.
bool copyWhole(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".copia");
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    if (QFileInfo(part).size() != QFileInfo(from).size() || QFileInfo::exists(to) || !QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}
}

UserStore::FolderResult UserStore::prepareFolder(const QString& folder, const QString& current)
{
    FolderResult r;
    if (sameFolder(folder, current))
        return r;
    const QString dir = QDir::fromNativeSeparators(folder);
    if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir)) {
        r.ok = false;
        return r;
    }
    const QString name = QLatin1String(TDMTab::kLocalFile);
    const QString target = AppPaths::findIgnoringCase(QDir(dir).filePath(name));
    if (QFileInfo::exists(target))
        return r; // the folder's own database stays
    const QString source = AppPaths::findIgnoringCase(QDir(QDir::fromNativeSeparators(current)).filePath(name));
    // The embedded engine holds an open file: close it for the copy.
    const bool reopen = dm_.isConnected(DbId::Local)
        && QFileInfo(dm_.databasePath(DbId::Local)).canonicalFilePath() == QFileInfo(source).canonicalFilePath();
    if (reopen)
        dm_.disconnect(DbId::Local);
    // The copy touches no database: it runs off the GUI thread while the caller waits.
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([source, target] { return QFileInfo::exists(source) && copyWhole(source, target); }));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    r.copy = watcher.result() ? Copy::Copied : Copy::Failed;
    if (reopen)
        dm_.connect(DbId::Local);
    return r;
}

int UserStore::save(int cod, const QVariantMap& given, const QString& typedPassword, LoadedRow* loaded)
{
    QVariantMap values = given;
    values.remove(QStringLiteral("SENHA"));
    if (!typedPassword.isEmpty())
        values.insert(QStringLiteral("SENHA"), Secrets::PasswordVerifier::make(typedPassword.toUpper()));
    else if (cod == 0)
        values.insert(QStringLiteral("SENHA"), Secrets::PasswordVerifier::make(QStringLiteral("..")));
    return store_.save(cod, values, {}, loaded);
}

std::optional<QString> UserStore::sellerName(int code) const
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}
