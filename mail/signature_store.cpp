#include "mail/signature_store.h"

#include "data/shared_query.h"
#include "platform/text/cp1252.h"

namespace Mail {
bool SignatureStore::load(const QSqlDatabase& db, int id, QString* text)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select ASSINATURA from ASSINATURA where ID = :ID"), {{QStringLiteral("ID"), id}});
    if (!q.next())
        return false;
    if (text)
        *text = cp1252::decode(q.value(0).toByteArray());
    return true;
}

bool SignatureStore::save(const QSqlDatabase& db, int id, const QString& userName, const QString& text)
{
    const QByteArray bytes = cp1252::encode(text);
    if (load(db, id, nullptr)) {
        Sql::exec(db, QStringLiteral("update ASSINATURA set ASSINATURA = :Texto where ID = :ID"),
                  {{QStringLiteral("Texto"), bytes}, {QStringLiteral("ID"), id}});
        return false;
    }
    Sql::exec(db, Sql::insertSql(QStringLiteral("ASSINATURA"), {"ID", "USUARIO", "ASSINATURA"}),
              {{"ID", id}, {"USUARIO", userName.isEmpty() ? QStringLiteral("..") : userName.left(80)}, {"ASSINATURA", bytes}});
    return true;
}

void SignatureStore::remove(const QSqlDatabase& db, int id)
{
    Sql::exec(db, QStringLiteral("delete from ASSINATURA where ID = :ID"), {{QStringLiteral("ID"), id}});
}
} // namespace Mail
