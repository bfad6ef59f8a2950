#pragma once
#include "ui/registry_fields.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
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

// The company field of the product registries (classes, colours, collections): six digits,
// and a row under it with its "F2" button and the company's name in red (`LR`).
struct RegistryField : RegistryFields::CodeRow {
    RegistryField(QWidget* panel, const QString& fieldName);
    // The name of a stored row's company (blank for company 0 or one that is gone).
    void showName(int code);
    // The typed company: an empty field becomes "0"; the name of a company other than 0 is
    // shown and the focus moves to `next` (stays when null); an unknown one shows
    // `unknownMessage` and takes the focus back. Company 0 shows `zeroText`. Returns the code.
    int check(const QString& unknownMessage, QWidget* next, const QString& zeroText = {});
    // The company look-up (TRepForDet023): the chosen code, nothing when none can be read.
    static std::optional<int> choose();
};

}
