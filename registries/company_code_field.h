#pragma once
#include <QString>

class QLineEdit;
class TDMTab;
class WindowRegistry;

// The represented-company code field of the customer panels (notes, debts): centred, at most
// six digits, and the company it names.
namespace CompanyCodeField {

// Centres the field and lets only digits in (at most six).
void setUp(QLineEdit* field);
// The key of a KeyPress the field accepts: digits, Backspace and Enter; others are discarded.
bool acceptsKey(int qtKey, const QString& text);

struct Company {
    bool found = false;
    QString nome;
};
// The company `code` through the data module's QRep (re-read; the query stands on the row
// found). Throws DbError.
Company find(TDMTab& dm, int code);

// The modal company look-up (TRepForDet023): the chosen company's code as text, "0" when
// nothing can be read (no look-up window, no row).
QString choose(WindowRegistry& reg, TDMTab& dm);

}
