#include "orders/store/document_numbers.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// A candidate number another workstation stored, or is storing in a transaction not yet ended.
bool takenElsewhere(const DbError& e) { return isKeyClash(e) || dynamic_cast<const RecordInUse*>(&e); }
}

QString DocumentNumbers::reserveFailure(const NumberRegister& numbers)
{
    return QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO ") + numbers.noun;
}

int DocumentNumbers::base()
{
    const bool header = register_.base == NumberRegister::Base::HighestHeader;
    const QString table = header ? register_.headerTable : register_.table;
    const DbId db = header ? register_.headerDatabase : register_.database;
    const QVariant v = Sql::scalar(dm_.db(db), QStringLiteral("select max(%1) from %2").arg(register_.column, table));
    return v.isNull() ? 0 : v.toInt();
}

int DocumentNumbers::firstFreeFrom(int from)
{
    const QSqlDatabase db = dm_.db(register_.headerDatabase);
    const QVariantMap n{{QStringLiteral(":N"), from}};
    // Usually `from` itself is free: one probe of the key, whatever the headers hold.
    if (!headerExists(from))
        return from;
    // else the first gap after the run of stored numbers from it on
    const QVariant v = Sql::scalar(db,
                                   QStringLiteral("select min(c.%2) + 1 from %1 c where c.%2 >= :N "
                                                  "and not exists (select 1 from %1 d where d.%2 = c.%2 + 1)")
                                       .arg(register_.headerTable, register_.column),
                                   n);
    if (v.isNull())
        throw DbError(QStringLiteral("Número livre não encontrado"));
    return v.toInt();
}

int DocumentNumbers::reserve()
{
    release();
    return reserveOne();
}

QList<int> DocumentNumbers::reserveSeveral(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return {reserveOne()};
    // all in one transaction of the register: a number another workstation took meanwhile
    // undoes the lot, and the numbers are sought again past it
    const QString failure = reserveFailure(register_);
    const QString insert = Sql::insertSql(register_.table, {register_.column});
    for (int tries = 0; tries < kMaxTries; ++tries) {
        QList<int> held;
        try {
            TxGuard tx(dm_.db(register_.database));
            int candidate = base() + 1;
            for (int i = 0; i < count; ++i) {
                candidate = firstFreeFrom(candidate);
                if (beforeInsert)
                    beforeInsert(candidate);
                Sql::exec(tx.db(), insert, {{QLatin1Char(':') + register_.column, candidate}});
                held << candidate++;
            }
            tx.commit();
        } catch (const DbError& e) {
            if (!takenElsewhere(e))
                throw DbError(failure, e.detail().isEmpty() ? e.message() : e.detail());
            continue;
        }
        open_ += held;
        number_ = held.last();
        return held;
    }
    throw DbError(failure, QStringLiteral("%1 números seguidos foram tomados por outras estações.").arg(kMaxTries));
}

int DocumentNumbers::reserveOne()
{
    const QString failure = reserveFailure(register_);
    int candidate = 0;
    try {
        candidate = base() + 1;
    } catch (const DbError& e) {
        throw DbError(failure, QStringLiteral("O registro de números não pôde ser lido: ") + e.detail());
    }
    const QString insert = Sql::insertSql(register_.table, {register_.column});
    for (int tries = 0; tries < kMaxTries; ++tries) {
        try {
            candidate = firstFreeFrom(candidate);
        } catch (const DbError& e) {
            throw DbError(failure, QStringLiteral("Os pedidos gravados não puderam ser lidos: ") + e.detail());
        }
        if (beforeInsert)
            beforeInsert(candidate);
        try {
            // its own transaction: a refused insert is rolled back before the next number
            TxGuard tx(dm_.db(register_.database));
            Sql::exec(tx.db(), insert, {{QLatin1Char(':') + register_.column, candidate}});
            // a header stored meanwhile under it (a number typed elsewhere, never registered):
            // the insert is undone and the search goes on past it
            if (headerExists(candidate)) {
                ++candidate;
                continue;
            }
            tx.commit();
            number_ = candidate;
            open_ << candidate;
            return candidate;
        } catch (const DbError& e) {
            if (!takenElsewhere(e))
                throw DbError(failure, e.detail().isEmpty() ? e.message() : e.detail());
            // another workstation took it meanwhile: the next one, past whatever it holds now
            ++candidate;
            try {
                candidate = qMax(candidate, base() + 1);
                // a workstation that keeps losing the race to another one steps aside a little
                if (tries >= 2)
                    candidate += int(QRandomGenerator::global()->bounded(tries + 1));
            } catch (const DbError& e) {
                throw DbError(failure, QStringLiteral("O registro de números não pôde ser lido: ") + e.detail());
            }
        }
    }
    throw DbError(failure, QStringLiteral("%1 números seguidos foram tomados por outras estações.").arg(kMaxTries));
}

bool DocumentNumbers::headerExists(int number)
{
    return !Sql::scalar(dm_.db(register_.headerDatabase),
                        QStringLiteral("select first 1 1 from %1 where %2 = :N").arg(register_.headerTable, register_.column),
                        {{QStringLiteral(":N"), number}})
                .isNull();
}

void DocumentNumbers::release()
{
    while (!open_.isEmpty())
        releaseNumber(open_.last());
}

void DocumentNumbers::releaseNumber(int number)
{
    TxGuard tx(dm_.db(register_.database));
    Sql::exec(tx.db(), QStringLiteral("delete from %1 where %2 = :N").arg(register_.table, register_.column),
              {{QStringLiteral(":N"), number}});
    tx.commit();
    open_.removeOne(number);
}

void DocumentNumbers::headerStored() { open_.clear(); }

bool DocumentNumbers::markInUse(int number)
{
    try {
        TxGuard tx(dm_.db(register_.headerDatabase));
        QSqlQuery q = Sql::exec(tx.db(),
                                QStringLiteral("update %1 set %2 = 'U' where %3 = :N and (%2 is null or %2 <> 'U')")
                                    .arg(register_.headerTable, register_.inUseColumn, register_.column),
                                {{QStringLiteral(":N"), number}});
        const int changed = q.numRowsAffected();
        tx.commit();
        return changed > 0;
    } catch (const RecordInUse& e) {
        // the header is being written at another workstation: it is in use there
        loggedDetail(e.message(), e.detail());
        return false;
    }
}

bool DocumentNumbers::isMarkedInUse(int number)
{
    const QVariant v = Sql::scalar(dm_.db(register_.headerDatabase),
                                   QStringLiteral("select %1 from %2 where %3 = :N")
                                       .arg(register_.inUseColumn, register_.headerTable, register_.column),
                                   {{QStringLiteral(":N"), number}});
    return v.toString() == QLatin1String("U");
}

void DocumentNumbers::clearInUse(int number)
{
    if (number <= 0)
        return;
    bestEffort("clearing a document's in-use mark (it stays until the document is opened and left again)", [&] {
        TxGuard tx(dm_.db(register_.headerDatabase));
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set %2 = ' ' where %3 = :N").arg(register_.headerTable, register_.inUseColumn, register_.column),
                  {{QStringLiteral(":N"), number}});
        tx.commit();
    });
}
