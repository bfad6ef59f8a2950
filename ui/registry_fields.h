#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The field kinds the registries repeat.
namespace RegistryFields {
// A one-line field forced to upper case as it is typed (lower case with `lower`).
QLineEdit* caseEdit(QWidget* parent, const QString& name, int maxLength, bool lower = false);
// A field that takes only digits (and `extra` characters, such as ",").
QLineEdit* digitsEdit(QWidget* parent, const QString& name, int maxLength, const QString& extra = {});
// A password field, masked with "*".
QLineEdit* passwordEdit(QWidget* parent, const QString& name, int maxLength);
// A code field with its "F2" look-up button (never focused) and the label that names what the
// code stands for, side by side in `row`. The field stands first in the row when `fieldInRow`;
// otherwise the caller places it and the row holds the rest.
struct CodeRowParts {
    bool fieldInRow = false;
    bool f2 = true;
    const char* name = nullptr; // the name label's object name (nullptr: no label)
    bool redName = false;
};
struct CodeRow {
    QLineEdit* field = nullptr;
    QPushButton* f2 = nullptr;
    QLabel* name = nullptr;
    QWidget* row = nullptr;
};
CodeRow codeRow(QWidget* parent, QLineEdit* field, const CodeRowParts& parts);
// A read-only list grid: whole rows, one at a time, no row numbers.
QTableView* readOnlyGrid(QWidget* parent, const QString& name);
// Fills each empty field with `value`.
void fillEmpty(std::initializer_list<QLineEdit*> fields, const QString& value = QStringLiteral(".."));

// The text a field stands for: a masked field's text as shown, its blanks as spaces (nothing
// typed gives the separators among spaces, "  .   .   /    -  "); an unmasked field's text.
QString shownText(const QLineEdit* field);
// Puts a stored value into a field that takes `mask` (empty: none). The mask stays when it
// shows the value as it is (or the value is empty or ".."); otherwise the field is left
// without a mask, so a value typed some other way is shown, and saved again, unchanged. An
// unmasked field then takes `width` (its column's) as its limit, when given.
void showStored(QLineEdit* field, const QString& mask, const QString& stored, int width = 0);
}
