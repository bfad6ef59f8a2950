#include "data/db_files.h"

#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/schema_catalogue.h"

#include "platform/core/child_process.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>
#include <filesystem>
#include <system_error>
#include <algorithm>
#include <array>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace DbFiles {

namespace {

std::filesystem::path fsPath(const QString& p)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(p.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}

bool syncToDisk(QFile& f)
{
    if (!f.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

} // namespace

StagedCopy::StagedCopy(QString source, QString destination, CopyKind kind)
    : source_(std::move(source)), destination_(std::move(destination)), kind_(kind)
{
}

namespace {

// Runs one of the engine's tools to its end; empty when it ended well, else its output for
// the log. The account goes through the environment, never on the command line.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    ChildProcess::prepare(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), Firebird::user());
    if (!Firebird::password().isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), Firebird::password());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted())
        return program + QStringLiteral(": ") + p.errorString();
    p.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(": ") + (output.isEmpty() ? p.errorString() : output);
    return {};
}

// A temporary file beside `destination`, open, under a name the folder's readers pass over.
std::unique_ptr<QTemporaryFile> tempBeside(const QString& destination, QString* error)
{
    const QFileInfo dst(destination);
    auto temp = std::make_unique<QTemporaryFile>(dst.absolutePath() + QStringLiteral("/.")
                                                 + dst.fileName() + QStringLiteral(".XXXXXX"));
    temp->setAutoRemove(true);
    if (!temp->open()) {
        *error = QStringLiteral("NÃO FOI POSSÍVEL GRAVAR NA PASTA DE DESTINO");
        return nullptr;
    }
    return temp;
}

} // namespace

bool StagedCopy::stageRestored(const GoOn& goOn)
{
    if (!QFileInfo::exists(source_)) {
        error_ = QStringLiteral("ARQUIVO DE ORIGEM NÃO ENCONTRADO");
        return false;
    }
    const QFileInfo dst(destination_);
    // the name is held by the temporary file; the restore creates the file under it
    auto temp = tempBeside(destination_, &error_);
    if (!temp)
        return false;
    temp->close();
    QFile::remove(temp->fileName());
    // the backup goes to the machine's own temporary folder, never beside the destination
    QTemporaryDir work;
    if (!work.isValid()) {
        error_ = QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA TEMPORÁRIA DA CÓPIA");
        return false;
    }
    const QString backup = work.filePath(QStringLiteral("copia.fbk"));
    const QString gbak = QStringLiteral("gbak");
    if (goOn && !goOn(0)) {
        error_ = QStringLiteral("CÓPIA INTERROMPIDA");
        return false;
    }
    QString failed = runTool(gbak, {QStringLiteral("-b"), QStringLiteral("-g"), source_, backup});
    if (failed.isEmpty() && goOn && !goOn(QFileInfo(backup).size())) {
        error_ = QStringLiteral("CÓPIA INTERROMPIDA");
        return false;
    }
    if (failed.isEmpty())
        failed = runTool(gbak, {QStringLiteral("-c"), backup, temp->fileName()});
    if (!failed.isEmpty()) {
        qWarning("%s", qUtf8Printable(failed));
        QFile::remove(temp->fileName());
        error_ = QStringLiteral("A CÓPIA PELAS FERRAMENTAS DO BANCO DE DADOS (gbak) FALHOU");
        return false;
    }
    QFile::setPermissions(temp->fileName(), dst.exists() ? QFile::permissions(destination_) : QFile::permissions(source_));
    temp_ = std::move(temp);
    return true;
}

StagedCopy::~StagedCopy() = default;

bool StagedCopy::stage(const GoOn& goOn)
{
    temp_.reset();
    error_.clear();
    if (kind_ == CopyKind::Restored)
        return stageRestored(goOn);
    QFile in(source_);
    if (!QFileInfo::exists(source_)) {
        error_ = QStringLiteral("ARQUIVO DE ORIGEM NÃO ENCONTRADO");
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO DE ORIGEM");
        return false;
    }
    const qint64 expected = in.size();
    const QFileInfo dst(destination_);
    auto temp = tempBeside(destination_, &error_);
    if (!temp)
        return false;
    // The file keeps the permissions of the one it replaces (or of its source).
    temp->setPermissions(dst.exists() ? QFile::permissions(destination_) : in.permissions());

    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0) {
            error_ = QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO DE ORIGEM");
            return false;
        }
        if (n == 0)
            break;
        if (temp->write(block.constData(), n) != n) {
            error_ = QStringLiteral("NÃO FOI POSSÍVEL GRAVAR NA PASTA DE DESTINO");
            return false;
        }
        copied += n;
        if (goOn && !goOn(copied)) {
            error_ = QStringLiteral("CÓPIA INTERROMPIDA");
            return false;
        }
    }
    if (copied != expected) {
        error_ = QStringLiteral("CÓPIA INCOMPLETA (O ARQUIVO DE ORIGEM MUDOU DURANTE A CÓPIA)");
        return false;
    }
    if (!syncToDisk(*temp)) {
        error_ = QStringLiteral("NÃO FOI POSSÍVEL GRAVAR NA PASTA DE DESTINO");
        return false;
    }
    temp->close();
    temp_ = std::move(temp);
    return true;
}

QString StagedCopy::stagedPath() const
{
    return temp_ ? temp_->fileName() : QString();
}

bool StagedCopy::commit()
{
    if (!temp_) {
        if (error_.isEmpty())
            error_ = QStringLiteral("CÓPIA NÃO PREPARADA");
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(fsPath(temp_->fileName()), fsPath(destination_), ec);
    if (ec) {
        error_ = QStringLiteral("NÃO FOI POSSÍVEL SUBSTITUIR O ARQUIVO");
        return false;
    }
    temp_->setAutoRemove(false);
    temp_.reset();
    return true;
}

namespace {

// Table name -> column names, upper case as the engine keeps unquoted names.
using TableColumns = QMap<QString, QSet<QString>>;

// What makes a file the database of one slot: the tables the catalogue delivers in that
// database and in no other, with the columns every delivered file has (not those the start-up
// adds), so an older database of ours passes and another slot's or another program's does not.
const TableColumns& identityOf(DbId slot)
{
    static const std::array<TableColumns, 3> identities = [] {
        const SchemaCatalogue& cat = SchemaCatalogue::builtIn();
        QMap<QString, QSet<DbId>> homes;
        for (const TableDef& t : cat.all())
            homes[t.name.toUpper()].insert(t.db);
        std::array<TableColumns, 3> out;
        for (const TableDef& t : cat.all()) {
            if (t.origin != Origin::Delivered || homes.value(t.name.toUpper()).size() != 1)
                continue;
            QSet<QString>& cols = out[size_t(t.db)][t.name.toUpper()];
            for (const ColumnDef& c : t.columns)
                if (!c.addedByUpgrade)
                    cols.insert(c.name.toUpper());
        }
        return out;
    }();
    return identities[size_t(slot)];
}

QString slotName(DbId slot)
{
    switch (slot) {
    case DbId::Main: return QStringLiteral("BANCO DE DADOS PRINCIPAL");
    case DbId::Trans: return QStringLiteral("BANCO DE TRANSFERÊNCIA");
    case DbId::Local: return QStringLiteral("BANCO LOCAL");
    }
    return {};
}

// The first table or column of the slot's identity the file lacks; empty when it has them all.
QString firstMissing(const TableColumns& held, DbId slot)
{
    const TableColumns& want = identityOf(slot);
    for (auto t = want.cbegin(); t != want.cend(); ++t) {
        const auto h = held.constFind(t.key());
        if (h == held.cend())
            return QStringLiteral("A TABELA ") + t.key();
        QStringList lacking;
        for (const QString& c : t.value())
            if (!h->contains(c))
                lacking << c;
        if (!lacking.isEmpty()) {
            std::sort(lacking.begin(), lacking.end());
            return QStringLiteral("A COLUNA %1.%2").arg(t.key(), lacking.first());
        }
    }
    return {};
}

// Empty when the tables `held` make the file the database of `slot`; else what it is not.
QString identityProblem(const TableColumns& held, DbId slot)
{
    const QString lacks = firstMissing(held, slot);
    const DbId all[] = {DbId::Main, DbId::Trans, DbId::Local};
    for (DbId other : all)
        if (other != slot && firstMissing(held, other).isEmpty())
            return QStringLiteral("É O %1 DO SISTEMA, NÃO O %2").arg(slotName(other), slotName(slot));
    if (!lacks.isEmpty())
        return QStringLiteral("NÃO É O %1 DO SISTEMA (FALTA %2)").arg(slotName(slot), lacks);
    for (DbId other : all) {
        if (other == slot)
            continue;
        for (auto t = held.cbegin(); t != held.cend(); ++t)
            if (identityOf(other).contains(t.key()))
                return QStringLiteral("NÃO É SÓ O %1 DO SISTEMA (TEM A TABELA %2 DO %3)")
                    .arg(slotName(slot), t.key(), slotName(other));
    }
    return {};
}

} // namespace

QString checkDatabase(const QString& path, std::optional<DbId> slot)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return QStringLiteral("ARQUIVO NÃO ENCONTRADO");
    const QString name = QStringLiteral("KqCheck_") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        c.setDatabaseName(fi.absoluteFilePath());
        c.setUserName(Firebird::user());
        c.setPassword(Firebird::password());
        c.setConnectOptions(Firebird::connectOptions());
        if (!c.open()) {
            problem = QStringLiteral("NÃO ABRE COMO BANCO DE DADOS");
        } else {
            QSqlQuery q(c);
            q.setForwardOnly(true);
            const QString damaged = QStringLiteral("ARQUIVO INCOMPLETO OU DANIFICADO");
            // A file cut short may still open: every page it should hold must be there, and
            // every table must read to its end.
            TableColumns held;
            if (!q.exec(QStringLiteral("select count(*) from RDB$RELATIONS")) || !q.next()) {
                problem = damaged;
            } else if (!q.exec(QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")) || !q.next()
                       || q.value(0).toLongLong() <= 0 || fi.size() % q.value(0).toLongLong() != 0) {
                problem = damaged;
            } else if (!q.exec(QStringLiteral("select r.RDB$RELATION_NAME, f.RDB$FIELD_NAME from RDB$RELATIONS r "
                                              "left join RDB$RELATION_FIELDS f on f.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
                                              "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null"))) {
                problem = damaged;
            } else {
                while (q.next()) {
                    QSet<QString>& cols = held[q.value(0).toString().trimmed()];
                    if (!q.value(1).isNull())
                        cols.insert(q.value(1).toString().trimmed());
                }
                for (auto t = held.cbegin(); t != held.cend(); ++t) {
                    QString quoted = t.key();
                    quoted.replace(u'"', QStringLiteral("\"\""));
                    if (!q.exec(QStringLiteral("select count(*) from \"%1\"").arg(quoted)) || !q.next()) {
                        problem = damaged;
                        break;
                    }
                }
            }
            q.finish();
            if (problem.isEmpty() && slot)
                problem = identityProblem(held, *slot);
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

QString copyCheckedDatabase(const QString& source, const QString& destination, const GoOn& goOn,
                            std::optional<DbId> slot)
{
    StagedCopy copy(source, destination);
    if (!copy.stage(goOn))
        return copy.error();
    const QString problem = checkDatabase(copy.stagedPath(), slot);
    if (!problem.isEmpty())
        return QStringLiteral("A CÓPIA ") + problem;
    if (!copy.commit())
        return copy.error();
    return {};
}

QStringList replaceCheckedDatabases(const QList<Replacement>& copies, const GoOn& goOn)
{
    std::vector<std::unique_ptr<StagedCopy>> staged;
    QStringList failures;
    const auto name = [](const QString& path) { return QFileInfo(path).fileName(); };
    for (const Replacement& r : copies) {
        auto copy = std::make_unique<StagedCopy>(r.source, r.destination, r.kind);
        if (!copy->stage(goOn)) {
            failures << name(r.destination) + QStringLiteral(": ") + copy->error();
            continue;
        }
        if (const QString problem = checkDatabase(copy->stagedPath(), r.slot); !problem.isEmpty()) {
            failures << name(r.destination) + QStringLiteral(": A CÓPIA ") + problem;
            continue;
        }
        staged.push_back(std::move(copy));
    }
    if (!failures.isEmpty())
        return failures; // the staged files go with their copies
    for (const auto& copy : staged)
        if (!copy->commit())
            failures << name(copy->destination()) + QStringLiteral(": ") + copy->error();
    return failures;
}

QString standardFileName(DbId db)
{
    switch (db) {
    case DbId::Main: return QString::fromLatin1(TDMTab::kMainFile);
    case DbId::Trans: return QString::fromLatin1(TDMTab::kTransFile);
    case DbId::Local: return QString::fromLatin1(TDMTab::kLocalFile);
    }
    return {};
}

QStringList replaceWithConnectionsClosed(TDMTab& dm, const QList<DbId>& dbs, const QList<Replacement>& copies,
                                         const Runner& runner, const GoOn& goOn)
{
    QStringList failures;
    for (DbId db : dbs)
        dm.disconnect(db);
    const auto work = [&] { failures = replaceCheckedDatabases(copies, goOn); };
    if (runner)
        runner(work);
    else
        work();
    for (DbId db : dbs) {
        try {
            dm.connect(db);
        } catch (const DbError& e) {
            failures << e.display();
        }
    }
    return failures;
}

} // namespace DbFiles
