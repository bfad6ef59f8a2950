#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// The field kinds the registries repeat.
namespace RegistryFields {
// A one-line field forced to upper case as it is typed (lower case with `lower`).
QLineEdit* caseEdit(QWidget* parent, const QString& name, int maxLength, bool lower = false);
// A field that takes only digits (and `extra` characters, such as ",").
QLineEdit* digitsEdit(QWidget* parent, const QString& name, int maxLength, const QString& extra = {});
// A password field, masked with "*".
QLineEdit* passwordEdit(QWidget* parent, const QString& name, int maxLength);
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
