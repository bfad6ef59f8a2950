#pragma once
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;
class TDMTab;
enum class DbId;

// File work on the database files: copies that never leave a half-written file under the
// real name, and the check that a file opens as a whole database, and as which of ours.
namespace DbFiles {

// Asked after each block copied with the bytes so far; false abandons the copy.
using GoOn = std::function<bool(qint64 copied)>;

// How a database file is copied: its bytes, or a logical copy, the engine's own backup
// (gbak) restored into a new file. A byte copy carries the file's old record versions and freed
// pages along, with whatever they held (a password since replaced by its verifier); the
// restored copy holds only what the database holds now. Both need the source closed.
enum class CopyKind { Bytes, Restored };

// A copy written beside its destination under a temporary name and renamed over the
// destination only by commit(), so the destination is either its old self or a whole copy.
// Dropped without commit(), the temporary file goes.
class StagedCopy {
public:
    StagedCopy(QString source, QString destination, CopyKind kind = CopyKind::Bytes);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    bool stage(const GoOn& goOn = {});
    QString stagedPath() const; // the temporary file while staged
    bool commit();
    const QString& error() const { return error_; }
    const QString& source() const { return source_; }
    const QString& destination() const { return destination_; }

private:
    bool stageRestored(const GoOn& goOn);
    QString source_, destination_, error_;
    CopyKind kind_ = CopyKind::Bytes;
    std::unique_ptr<QTemporaryFile> temp_;
};

// Empty when the file opens embedded as a database and every table reads to its end, and,
// given a slot, when it is this program's database of that slot: it holds every table (with its
// columns) that the schema catalogue delivers in that database alone, and no table delivered
// in another database alone. Otherwise what is wrong with it, or what it is not
// ("É O BANCO DE TRANSFERÊNCIA DO SISTEMA, NÃO O BANCO DE DADOS PRINCIPAL").
QString checkDatabase(const QString& path, std::optional<DbId> slot = std::nullopt);

// Stage, check the staged file as a database (of `slot`, when given), commit. Empty on success,
// else the reason.
QString copyCheckedDatabase(const QString& source, const QString& destination, const GoOn& goOn = {},
                            std::optional<DbId> slot = std::nullopt);

// Several files replaced as one set (the three database files of an update): every copy is
// staged and checked before any replaces its file, so a failure while staging leaves every
// destination as it was.
struct Replacement {
    QString source, destination;
    CopyKind kind = CopyKind::Bytes;
    // the database the copy must be; every copy over a file in use names it
    std::optional<DbId> slot = std::nullopt;
};
// Empty when every destination was replaced; otherwise one line per failed file, its name and
// why ("KALMETQUIB_FB.FDB: ARQUIVO DE ORIGEM NÃO ENCONTRADO").
QStringList replaceCheckedDatabases(const QList<Replacement>& copies, const GoOn& goOn = {});

// The standard name of a database's file ("KALMETQUIB_FB.FDB").
QString standardFileName(DbId db);

// Runs a piece of work, perhaps behind a progress window.
using Runner = std::function<void(const std::function<void()>&)>;
// replaceCheckedDatabases with the connections of dbs closed meanwhile (the engine holds its
// files open) and opened again after; a connection that will not open adds its message.
QStringList replaceWithConnectionsClosed(TDMTab& dm, const QList<DbId>& dbs, const QList<Replacement>& copies,
                                         const Runner& runner = {}, const GoOn& goOn = {});

} // namespace DbFiles
