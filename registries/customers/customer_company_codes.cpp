/*
 * Reads, stores and deletes the codes of NUMCLI in the main database, where company and customer
 * together identify a row. Listing and deleting are single statements, while storing checks the
 * text first and then swaps the old row for a new one inside a transaction.
 */
#include "registries/customers/customer_company_codes.h"

#include "data/dm_tab.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_store.h"

CustomerCompanyCodes::CustomerCompanyCodes(TDMTab& dm) : dm_(dm) {}

QList<CustomerCompanyCodes::Code> CustomerCompanyCodes::codesOf(int codigoCliente, int company) const
{
    QString sql = QStringLiteral("select CODIGOREPRES, CODIGOCLIENTE, CLIENTE from NUMCLI where CODIGOCLIENTE = :C");
    QVariantMap p{{QStringLiteral("C"), codigoCliente}};
    if (company != 0) {
        sql += QStringLiteral(" and CODIGOREPRES = :R");
        p.insert(QStringLiteral("R"), company);
    }
    sql += QStringLiteral(" order by CODIGOREPRES");
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), sql, p);
    QList<Code> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return out;
}

// Checks the text before the transaction opens, so a refused code throws CustomerError and leaves
// NUMCLI as it was. *replaced stays untouched when the pair had no row.
void CustomerCompanyCodes::save(int codigoRepres, int codigoCliente, const QString& code, QString* replaced)
{
    const QString msg = cp1252::refusalMessage(code);
    if (!msg.isEmpty())
        throw CustomerError(msg);
    const QVariantMap key{{QStringLiteral("R"), codigoRepres}, {QStringLiteral("C"), codigoCliente}};
    TxGuard tx(dm_.db(DbId::Main));
    QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("select CLIENTE from NUMCLI where CODIGOREPRES = :R and CODIGOCLIENTE = :C"), key);
    const bool had = q.next();
    if (had && replaced)
        *replaced = q.value(0).toString();
    // The read is over before the same row is deleted on the same connection.
    q.finish();
    if (had)
        Sql::exec(tx.db(), QStringLiteral("delete from NUMCLI where CODIGOREPRES = :R and CODIGOCLIENTE = :C"), key);
    QVariantMap p = key;
    p.insert(QStringLiteral("N"), cp1252::nearest(code));
    // The row is written anew, not updated, so each save leaves LIMITECREDITO at 0.
    Sql::exec(tx.db(), QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE, LIMITECREDITO) "
                                      "values (:R, :C, :N, 0)"),
              p);
    tx.commit();
}

void CustomerCompanyCodes::remove(int codigoRepres, int codigoCliente)
{
    Sql::exec(dm_.db(DbId::Main), QStringLiteral("delete from NUMCLI where CODIGOREPRES = :R and CODIGOCLIENTE = :C"),
              {{QStringLiteral("R"), codigoRepres}, {QStringLiteral("C"), codigoCliente}});
}
