#pragma once
#include <QDate>
#include <QStringList>

class SharedQuery;
class TDMTab;

// The main window's reads, out of its windows. Each throws DbError.
namespace AppStore {

// `QUsu` on every agency row, standing on the first.
SharedQuery& OpenAgencies(TDMTab& dm);
// `QUsu` on the agency row `code` (the row the windows read the agency's options from).
void OpenAgency(TDMTab& dm, int code);
// `QCli` on the customer `code`.
void OpenCustomer(TDMTab& dm, int code);
// The customer of the order `number` through `QCapPed` (left on that order); 0 when none.
int OrderCustomer(TDMTab& dm, int number);

// The copy record (`CONCOP` row 1): its code (0 when there is no row) and the last copy's date.
struct LastCopy {
    int code = 0;
    QDate date;
};
LastCopy ReadLastCopy(TDMTab& dm);

// The programs the register of open windows holds (`ProgramasAbertos`), highest code first.
QStringList OpenProgramNames(TDMTab& dm);

} // namespace AppStore
