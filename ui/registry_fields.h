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
}
