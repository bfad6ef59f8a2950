#pragma once
#include "data/dm_tab.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The postal-code panel's search over CEPQUIB (shared query QCEP) and what a transfer writes
// into the customer's three addresses.
namespace CustomerPostalCodes {
// The 27 states of the state list, in the list's order.
const QStringList& states();
// QCEP becomes the rows with these eight digits ("." and "-" removed); true when one was found.
bool searchByCode(TDMTab& dm, const QString& typed);
// QCEP becomes the rows of the state whose street contains the text (every street of the
// state when it is empty).
bool searchByStreet(TDMTab& dm, const QString& uf, const QString& street);
// The field texts (CLIENTE column -> text) the current row of QCEP gives the three addresses:
// street, district, city and state alike, and one postal code "99999-999" in Cep, CepCob and
// CepEnt, so the delivery address never keeps another place's code.
QMap<QString, QString> transferValues(TDMTab& dm);
}
