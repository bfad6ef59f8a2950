/*
 * Runs a read with a bound invoice number and hands back the executed query, not yet on a row. A
 * failed prepare or execution throws, so the caller never gets a failed query.
 */
#include "finance/finance_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"

#include <QSqlError>

namespace FinanceStore {

QSqlQuery InvoicesNumbered(TDMTab& dm, const QString& nf)
{
    // scrollable: a list model walks it back and forth
    QSqlQuery q(dm.db(DbId::Trans));
    if (!q.prepare(QStringLiteral("select * from NFPED where NF = :Nf")))
        throwDbError(QStringLiteral("ERRO NO COMANDO"), q.lastError());
    q.bindValue(QStringLiteral(":Nf"), nf);
    if (!q.exec())
        throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    return q;
}

} // namespace FinanceStore
