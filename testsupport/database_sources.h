#pragma once
// Sets of database files offered to replace the three a station works on: the program's own, and
// each way a set can be unfit (a file cut short, random bytes, another program's sound database,
// two files swapped, one missing).
#include "data/db_error.h"
#include "data/db_files.h"
#include "data/firebird.h"
#include "data/schema_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

namespace kqtest {

enum class SourceFault { None, Cut, RandomBytes, OtherProgram, Swapped, Missing };

inline const DbId kAllDbs[] = {DbId::Main, DbId::Trans, DbId::Local};

// A sound Firebird file of some other program: its own table, a row, none of ours.
inline bool writeOtherProgramsDatabase(const QString& path)
{
    QFile::remove(path);
    try {
        Firebird::createDatabase(path, Firebird::user(), Firebird::password());
    } catch (const DbError&) {
        return false; // the caller's QVERIFY says it
    }
    const QString name = QStringLiteral("kq_other_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        c.setDatabaseName(path);
        c.setUserName(Firebird::user());
        c.setPassword(Firebird::password());
        c.setConnectOptions(Firebird::connectOptions());
        if (c.open()) {
            QSqlQuery q(c);
            ok = q.exec(QStringLiteral("create table ESTOQUE (CODIGO integer not null primary key, NOME varchar(60))"))
                && q.exec(QStringLiteral("insert into ESTOQUE (CODIGO, NOME) values (1, 'PARAFUSO')"));
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Writes into `folder` the three standard files copied from `from(db)` (closed files), with
// `fault` done to `target`'s file; Swapped exchanges the files of `target` and `swapWith`.
inline bool writeSourceSet(const QString& folder, const std::function<QString(DbId)>& from, SourceFault fault,
                           DbId target, DbId swapWith = DbId::Trans)
{
    QDir().mkpath(folder);
    const auto at = [&](DbId db) { return folder + u'/' + DbFiles::standardFileName(db); };
    for (DbId db : kAllDbs) {
        DbId source = db;
        if (fault == SourceFault::Swapped && db == target)
            source = swapWith;
        else if (fault == SourceFault::Swapped && db == swapWith)
            source = target;
        QFile::remove(at(db));
        if (!QFile::copy(from(source), at(db)))
            return false;
        QFile::setPermissions(at(db), QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile f(at(target));
    switch (fault) {
    case SourceFault::None:
    case SourceFault::Swapped:
        return true;
    case SourceFault::Cut:
        return f.resize(f.size() / 2);
    case SourceFault::RandomBytes: {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray bytes(256 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(20240517);
        for (char& b : bytes)
            b = char(gen.bounded(256));
        return f.write(bytes) == bytes.size();
    }
    case SourceFault::OtherProgram:
        return writeOtherProgramsDatabase(at(target));
    case SourceFault::Missing:
        return f.remove();
    }
    return false;
}

// The bytes of each file, to tell that a refusal left them as they were.
inline QList<QByteArray> bytesOf(const QStringList& paths)
{
    QList<QByteArray> out;
    for (const QString& p : paths) {
        QFile f(p);
        out << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(não lido)"));
    }
    return out;
}

} // namespace kqtest
