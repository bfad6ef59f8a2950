#pragma once
#include <QList>
#include <QString>

class SharedQuery;
class TDMTab;

// The customer windows' shared queries and small reads, out of the windows. Each throws DbError.
namespace CustomerLists {

// `QCli` on the active customers (situation neither 1 nor 3), by name.
void OpenActiveCustomers(TDMTab& dm);
// `QCli` on the customer `code` with the look-up's columns, or on no row for code 0 (the
// callers of the look-up read their choice there).
void OpenChosenCustomer(TDMTab& dm, int code);
// The codes of the customers whose CNPJ/CPF is `document`: one of a CPF's or a CNPJ's shape is
// looked for in its mask's form, and bare as a free-text field once stored it.
QList<int> CustomersWithDocument(TDMTab& dm, const QString& document);
// `query` (the group registry's list) on the group `code`.
void OpenGroup(SharedQuery& query, int code);
// `QCliComFic` (the financial sheet) and `QCliNotFisEle` (the NF-e settings) of the customer
// read again, each on its last row.
void OpenFinancialSheet(TDMTab& dm, int codCli);
void OpenInvoiceSettings(TDMTab& dm, int codCli);

} // namespace CustomerLists
