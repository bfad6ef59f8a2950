#include "exchange/phone_folder_name.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"

PhoneFolderName::PhoneFolderName(QSqlDatabase main) : db_(std::move(main)) {}

QString PhoneFolderName::load() const
{
    QSqlQuery q = Sql::exec(db_, QStringLiteral("select * from NOMPASCEL WHERE ID = 1"));
    QString name;
    while (q.next())
        name = q.value(QStringLiteral("NOMPASCEL")).toString();
    return name;
}

QString PhoneFolderName::save(const QString& typed)
{
    const QString capitals = typed.toUpper().left(kMaxLength);
    if (const QString refusal = cp1252::refusalMessage(capitals); !refusal.isEmpty())
        throw DbError(refusal);
    const QString name = cp1252::nearest(capitals);
    const QVariantMap params{{QStringLiteral("Id"), 1}, {QStringLiteral("NomPasCel"), name}};
    TxGuard tx(db_);
    const bool there = Sql::scalar(tx.db(), QStringLiteral("select ID from NomPasCel where ID = :Id"),
                                   {{QStringLiteral("Id"), 1}})
                           .isValid();
    Sql::exec(tx.db(),
              there ? QStringLiteral("update NomPasCel set NomPasCel = :NomPasCel where Id = :Id")
                    : QStringLiteral("insert into NomPasCel (Id, NomPasCel) values (:Id, :NomPasCel)"),
              params);
    tx.commit();
    return name;
}
