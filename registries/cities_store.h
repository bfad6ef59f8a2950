#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class TDMTab;

// The rules of the city list (`CIDADE`, transfer database) beside its windows.
namespace Cities {

// The 27 state codes in the order of the state combos.
const QStringList& StateCodes();

// Adds every city of the state found in the postal-code table (`CEPQUIB`) that the list does
// not yet hold for that same state, under the codes after the highest one, in one
// transaction. `step` is called between cities (the window keeps painting). Returns the
// cities added. Throws DbError (nothing added then).
int BuildFromPostalCodes(TDMTab& dm, const QString& uf, const std::function<void()>& step = {});

// Deleting every row: how many went and how many are still there afterwards.
struct DeleteReport {
    int deleted = 0;
    int left = 0;
};
// Deletes every city in one statement (rows whose code cannot be read go too). Throws
// DbError (nothing deleted then).
DeleteReport DeleteAll(TDMTab& dm);
// What the window shows after DeleteAll.
QString DeleteAllMessage(const DeleteReport& r);

// `QCid` set to the cities whose name contains the text (every city for an empty text).
void FilterByName(TDMTab& dm, const QString& text);

// The region's name through `QReg` (reopened on every region); empty for 0 or an unknown code.
QString RegionName(TDMTab& dm, int codReg);

} // namespace Cities
