#include "data/clear_passwords.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/secrets/password_verifier.h"

#include <QSqlQuery>
#include <utility>

namespace ClearPasswords {

namespace {
using Secrets::PasswordVerifier;

bool isClear(const QString& stored) { return !stored.isEmpty() && !PasswordVerifier::isVerifier(stored); }

// Replaces the clear values `clear` (key, value) of `table` by their verifiers, in one
// transaction; a row that no longer holds the value read is left as it is.
int replace(QSqlDatabase db, const QString& table, const QString& key, const QList<std::pair<int, QString>>& clear)
{
    if (clear.isEmpty())
        return 0;
    int done = 0;
    TxGuard tx(db);
    for (const auto& [row, password] : clear) {
        QSqlQuery q = Sql::exec(tx.db(),
                                QStringLiteral("update %1 set SENHA = :S where %2 = :K and SENHA = :Old").arg(table, key),
                                {{QStringLiteral(":S"), PasswordVerifier::make(password)},
                                 {QStringLiteral(":K"), row},
                                 {QStringLiteral(":Old"), password}});
        done += std::max(0, q.numRowsAffected());
    }
    tx.commit();
    return done;
}

int protectUsers(TDMTab& dm)
{
    QList<std::pair<int, QString>> clear;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select CODUSU, SENHA from UsuSen where SENHA is not null"));
    while (q.next())
        if (const QString s = q.value(1).toString(); isClear(s))
            clear << std::pair{q.value(0).toInt(), s};
    q.finish();
    return replace(dm.db(DbId::Main), QStringLiteral("UsuSen"), QStringLiteral("CODUSU"), clear);
}

int protectGeneral(TDMTab& dm)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select SENHA from VENSEN where CODVEN = :C"),
                            {{QStringLiteral(":C"), kGeneralAccessRow}});
    if (!q.next())
        return 0;
    const QString stored = q.value(0).toString();
    q.finish();
    if (!isClear(stored))
        return 0;
    return replace(dm.db(DbId::Trans), QStringLiteral("VENSEN"), QStringLiteral("CODVEN"), {{kGeneralAccessRow, stored}});
}
} // namespace

std::optional<QString> protectGeneralAccess(TDMTab& dm)
{
    protectGeneral(dm);
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select SENHA from VENSEN where CODVEN = :C"),
                            {{QStringLiteral(":C"), kGeneralAccessRow}});
    return q.next() ? std::optional<QString>(q.value(0).toString()) : std::nullopt;
}

int protect(TDMTab& dm, const QList<DbId>& dbs)
{
    int done = 0;
    if (dbs.contains(DbId::Main))
        done += protectUsers(dm);
    if (dbs.contains(DbId::Trans))
        done += protectGeneral(dm);
    return done;
}

} // namespace ClearPasswords
