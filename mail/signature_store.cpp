#include "mail/signature_store.h"

#include "data/shared_query.h"
#include "platform/text/cp1252.h"

namespace Mail {
namespace {
// Beside the column of a signature shown: the user had none.
const QString kNoneShown = QStringLiteral("SEM ASSINATURA");
}

bool SignatureStore::load(const QSqlDatabase& db, int id, QString* text, LoadedRow* shown)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select ID, ASSINATURA from ASSINATURA where ID = :ID"), {{QStringLiteral("ID"), id}});
    const bool found = q.next();
    if (shown)
        *shown = found ? LoadedRow::of(q.record())
                       : LoadedRow::of(QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("ASSINATURA"), QVariant()}, {kNoneShown, 1}});
    if (!found)
        return false;
    if (text)
        *text = cp1252::decode(q.value(1).toByteArray());
    return true;
}

bool SignatureStore::save(const QSqlDatabase& db, int id, const QString& userName, const QString& text, LoadedRow* shown)
{
    const QByteArray bytes = cp1252::encode(text);
    const QVariantMap key{{QStringLiteral("ID"), id}};
    if (shown && !shown->isRow(key))
        shown = nullptr; // another user's: compared with nothing
    TxGuard tx(db);
    const std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("ASSINATURA"), key, {QStringLiteral("ASSINATURA")});
    const QVariantMap mine{{QStringLiteral("ASSINATURA"), bytes}};
    if (now) {
        if (!shown || !RowMerge::resolve(*shown, mine, *now).isEmpty())
            Sql::exec(tx.db(), QStringLiteral("update ASSINATURA set ASSINATURA = :Texto where ID = :ID"),
                      {{QStringLiteral("Texto"), bytes}, {QStringLiteral("ID"), id}});
    } else {
        if (shown && !shown->has(kNoneShown)) {
            *shown = LoadedRow::of(QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("ASSINATURA"), QVariant()}, {kNoneShown, 1}});
            throw RecordGoneElsewhere();
        }
        Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("ASSINATURA"), {"ID", "USUARIO", "ASSINATURA"}),
                  {{"ID", id}, {"USUARIO", userName.isEmpty() ? QStringLiteral("..") : userName.left(80)}, {"ASSINATURA", bytes}});
    }
    tx.commit();
    if (shown)
        *shown = LoadedRow::of(QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("ASSINATURA"), bytes}});
    return !now;
}

void SignatureStore::remove(const QSqlDatabase& db, int id)
{
    Sql::exec(db, QStringLiteral("delete from ASSINATURA where ID = :ID"), {{QStringLiteral("ID"), id}});
}
} // namespace Mail

