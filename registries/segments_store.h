#pragma once
#include "ui/registry_store.h"

#include <QString>

class TDMTab;

// The rules of product segments (`SEGMENTO`) and their customers (`SEGCLI`), transfer database.
namespace Segments {

// A new segment may not take the name of an existing one. Throws DbError.
bool DescriptionExists(TDMTab& dm, const QString& descricao);

// Runs in the segment's own update: the segment's name as it now stands (another workstation's
// rename kept when this one left the name alone) written into every association of it.
RegistryStore::TxStep RenameAssociations();

enum class AssociateResult {
    Associated,
    AlreadyThere, // "JÁ LANÇADO !!"
};
// Ties the customer to the segment, with a copy of the segment's name. Throws DbError.
AssociateResult Associate(TDMTab& dm, int codCli, int codSeg, const QString& descricao);
// Unties them; false when they were not tied. Throws DbError.
bool Dissociate(TDMTab& dm, int codCli, int codSeg);

// `QSegCli` set to the customer's segments, on the last row. Throws DbError.
void ShowCustomerSegments(TDMTab& dm, int codCli);

// The customer list of the association window by mode (0 code, 1 name, 2 city, 3 trade name):
// the SQL of `OrderCustomerList`, customers in situations 1 and 3 left out.
QString CustomerListSql(int tipo);
// The column a mode searches.
QString SearchColumn(int tipo);
// The first search of the window: every customer, of every situation, in no order.
QString AllCustomersSql();

// A LIKE comparison done on rows already loaded: "%" any run, "_" any one character,
// letters compared as typed (the search text is upper case).
bool LikeMatch(const QString& value, const QString& pattern);

} // namespace Segments
