#pragma once
#include "data/db_error.h"
#include "data/firebird.h"

#include <QElapsedTimer>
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

// A quick conflict fails at once; a held row only after the whole wait.
constexpr qint64 kLockWaitedOutMs = 800 * qint64(Firebird::kLockTimeoutSeconds);

// Runs `attempt` (a whole save, in a transaction of its own) again while it fails because
// another workstation changed the row and committed meanwhile (`again` tells such failures),
// `tries` times at most. A try that waited out the lock wait met a row still held: trying again
// would only wait as long once more, so that failure goes to the caller, as any other does.
template <class Attempt>
auto retryWhileChangedElsewhere(Attempt&& attempt, int tries, bool (*again)(const DbError&) = isLockConflict)
{
    for (int n = 1;; ++n) {
        QElapsedTimer clock;
        clock.start();
        try {
            return attempt();
        } catch (const DbError& e) {
            if (!again(e) || n >= tries || clock.elapsed() >= kLockWaitedOutMs)
                throw;
        }
    }
}
