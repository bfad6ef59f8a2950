#pragma once
#include <QSqlQuery>
#include <QString>

class TDMTab;

// The invoicing windows' reads that no use case of their own holds. Each throws DbError.
namespace FinanceStore {

// The invoices (`NFPED`, transfer database) numbered `nf`, as a scrollable query for a list.
QSqlQuery InvoicesNumbered(TDMTab& dm, const QString& nf);

} // namespace FinanceStore
