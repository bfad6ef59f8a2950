/*
 * Loads, saves and deletes a user's signature row, keeping the text as Windows-1252 bytes. A
 * LoadedRow carries what the user saw from load to save, which locks the current row and compares
 * the two before writing. "No signature" is also recorded as something seen, by an extra marker
 * column, so save can tell a row added or deleted meanwhile.
 */
#include "mail/signature_store.h"

#include "data/shared_query.h"
#include "platform/text/cp1252.h"

namespace Mail {
namespace {
// Beside the column of a signature shown: the user had none.
const QString kNoneShown = QStringLiteral("SEM ASSINATURA");

// What the signature's field saves from the text it shows.
QVariantMap signatureSaves(const QString& text) { return {{QStringLiteral("ASSINATURA"), cp1252::encode(text)}}; }

// The signature is null and the marker is set, so this differs from a row whose signature is
// merely empty.
LoadedRow noneShown(int id)
{
    return LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("ASSINATURA"), QVariant()}, {kNoneShown, 1}}),
                           signatureSaves(QString()));
}
}

bool SignatureStore::load(const QSqlDatabase& db, int id, QString* text, LoadedRow* shown)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select ID, ASSINATURA from ASSINATURA where ID = :ID"), {{QStringLiteral("ID"), id}});
    const bool found = q.next();
    if (!found) {
        // The caller's text is left untouched when there is no row.
        if (shown)
            *shown = noneShown(id);
        return false;
    }
    const QString stored = cp1252::decode(q.value(1).toByteArray());
    if (shown)
        *shown = LoadedRow::fill(StoredRow::of(q.record()), signatureSaves(stored));
    if (text)
        *text = stored;
    return true;
}

bool SignatureStore::save(const QSqlDatabase& db, int id, const QString& userName, const QString& text, LoadedRow* shown)
{
    const QByteArray bytes = cp1252::encode(text);
    const QVariantMap key{{QStringLiteral("ID"), id}};
    if (shown && !shown->isRow(key))
        shown = nullptr; // another user's: compared with nothing
    TxGuard tx(db);
    // Read and locked inside the transaction, so the row compared is the row written. No value
    // means the user has no row now.
    const std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("ASSINATURA"), key, {QStringLiteral("ASSINATURA")});
    const QVariantMap mine{{QStringLiteral("ASSINATURA"), bytes}};
    if (now) {
        // Without a row to compare with, the text is written as it is; an empty result from
        // resolve means there is nothing to update.
        if (!shown || !RowMerge::resolve(*shown, mine, *now).isEmpty())
            Sql::exec(tx.db(), QStringLiteral("update ASSINATURA set ASSINATURA = :Texto where ID = :ID"),
                      {{QStringLiteral("Texto"), bytes}, {QStringLiteral("ID"), id}});
    } else {
        // A row was shown but is gone now. shown is reset before the throw, so a second save
        // passes this check and inserts.
        if (shown && !shown->has(kNoneShown)) {
            *shown = noneShown(id);
            throw RecordGoneElsewhere();
        }
        // A missing user name is stored as ".." and a long one is cut to 80 characters.
        Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("ASSINATURA"), {"ID", "USUARIO", "ASSINATURA"}),
                  {{"ID", id}, {"USUARIO", userName.isEmpty() ? QStringLiteral("..") : userName.left(80)}, {"ASSINATURA", bytes}});
    }
    tx.commit();
    // Done only after the commit, so that shown never describes a row that was not stored.
    if (shown)
        *shown = LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("ASSINATURA"), bytes}}), mine);
    return !now;
}

// Deleting for a user without a row changes nothing and is no error.
void SignatureStore::remove(const QSqlDatabase& db, int id)
{
    Sql::exec(db, QStringLiteral("delete from ASSINATURA where ID = :ID"), {{QStringLiteral("ID"), id}});
}
} // namespace Mail

