#pragma once
#include <QChar>

class TDMTab;

// The customer document mode, position 41 of the parameter string: "1" CPF, "2" CNPJ, "3" free
// text, "0" never chosen. It lives in the Parrametro row 1 whatever the current agency record,
// and stepping it leaves the main window's Par alone.
namespace DocumentMode {
// 0 or 3 -> 1, 1 -> 2, 2 -> 3; any other value stays.
QChar next(QChar mode);
// The mode stored now.
QChar read(TDMTab& dm);
// Rereads row 1, steps its mode, writes the row back; returns the new mode.
QChar step(TDMTab& dm);
}
