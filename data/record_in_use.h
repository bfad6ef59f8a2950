#pragma once
#include "data/db_error.h"

#include <QSqlError>

// A statement met a row that another workstation's unfinished transaction holds, waited for it
// as long as Firebird::kLockTimeoutSeconds allows, or found it changed by that transaction
// meanwhile. The transaction it ran in is rolled back by its guard, so nothing of the save is
// stored; the same save tried again once the other workstation is done goes through. A DbError:
// every window's failure path shows message() and logs the engine's words (detail()).
class RecordInUse : public DbError {
public:
    // `during`: what the statement was doing, for the log beside the engine's words.
    RecordInUse(const QString& during, const QSqlError& err)
        : DbError(text(), during.isEmpty() ? err.text() : during + QStringLiteral(": ") + err.text())
    {
    }
    static QString text()
    {
        return QStringLiteral("REGISTRO EM USO EM OUTRA ESTAÇÃO - NADA FOI GRAVADO. TENTE NOVAMENTE EM INSTANTES");
    }
};

// The engine's refusal of a row held or changed by another transaction: a lock conflict or
// time-out, an update conflict, a deadlock.
inline bool isRecordInUse(const QSqlError& err)
{
    if (err.type() == QSqlError::NoError)
        return false;
    if (err.nativeErrorCode() == QLatin1String("-913")) // SQLCODE of deadlock and update conflict
        return true;
    const QString t = err.text();
    for (const char* words : {"deadlock", "lock conflict", "lock time-out", "update conflict"})
        if (t.contains(QLatin1String(words), Qt::CaseInsensitive))
            return true;
    return false;
}

// The failure of a statement or commit: RecordInUse when another workstation held the row,
// else DbError with `message`.
[[noreturn]] inline void throwDbError(const QString& message, const QSqlError& err)
{
    if (isRecordInUse(err))
        throw RecordInUse(message, err);
    throw DbError(message, err);
}
