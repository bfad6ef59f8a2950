/*
 * Reads and writes the one row, with a LoadedRow carrying what was read from load() to save().
 * save() reads the row again under a lock, compares, and writes within the same transaction, so no
 * other change slips in between.
 */
#include "exchange/phone_folder_name.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"

PhoneFolderName::PhoneFolderName(QSqlDatabase main) : db_(std::move(main)) {}

QString PhoneFolderName::load(LoadedRow* loaded) const
{
    QSqlQuery q = Sql::exec(db_, QStringLiteral("select * from NOMPASCEL WHERE ID = 1"));
    QString name;
    QVariant stored;
    while (q.next()) {
        name = q.value(QStringLiteral("NOMPASCEL")).toString();
        stored = q.value(QStringLiteral("NOMPASCEL"));
    }
    if (loaded) // the field shows the name: what it saves untouched is its capitals
        *loaded = LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("ID"), 1}, {QStringLiteral("NOMPASCEL"), stored}}),
                                  {{QStringLiteral("NOMPASCEL"), cp1252::nearest(name.toUpper().left(kMaxLength))}});
    return name;
}

QString PhoneFolderName::save(const QString& typed, LoadedRow* loaded)
{
    // Cut after the capitals are made, since they can be longer: 99 letters and "ß" become 101
    // characters, then 100.
    const QString capitals = typed.toUpper().left(kMaxLength);
    if (const QString refusal = cp1252::refusalMessage(capitals); !refusal.isEmpty())
        throw DbError(refusal);
    const QString name = cp1252::nearest(capitals);
    const QVariantMap key{{QStringLiteral("ID"), 1}};
    const QVariantMap mine{{QStringLiteral("NOMPASCEL"), name}};
    TxGuard tx(db_);
    const std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("NomPasCel"), key, mine.keys());
    const bool against = loaded && loaded->isRow(key);
    // a row made meanwhile is compared with the empty name shown
    const QVariantMap stored = now ? *now : QVariantMap{{QStringLiteral("NOMPASCEL"), QVariant()}};
    // Without a `loaded` for this row the name is written unconditionally. With one, an empty
    // result from resolve() means there is nothing to write, and the transaction commits
    // unchanged.
    if (!against || !RowMerge::resolve(*loaded, mine, stored).isEmpty())
        Sql::exec(tx.db(),
                  now ? QStringLiteral("update NomPasCel set NomPasCel = :NomPasCel where Id = :Id")
                      : QStringLiteral("insert into NomPasCel (Id, NomPasCel) values (:Id, :NomPasCel)"),
                  {{QStringLiteral("Id"), 1}, {QStringLiteral("NomPasCel"), name}});
    tx.commit();
    // Refreshed after the commit, so a name that failed to be stored does not become the base of
    // the next comparison.
    if (loaded)
        *loaded = LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("ID"), 1}, {QStringLiteral("NOMPASCEL"), name}}), mine);
    return name;
}
