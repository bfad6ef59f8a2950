#pragma once
#include <QList>
#include <QString>

class TDMTab;

// The exchange windows' reads, out of the windows. Each throws DbError.
namespace ExchangeStore {

// `QCli` on every customer and `QPerMulFin` on every final discount, as the receipt of orders
// reads them.
void OpenReceiptQueries(TDMTab& dm);

// The sellers still active (`ATIVADO` 0 or null), by name.
struct Seller {
    int code = 0;
    QString name;
};
QList<Seller> ActiveSellers(TDMTab& dm);

} // namespace ExchangeStore
