#pragma once
// How the items page and its rooms make the line's fields and show its figures.

#include "platform/core/money.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace order037items {

// Only figures typed: digits, and the separators where `comma`.
void numberOnly(QLineEdit* e, bool comma);

// A control the line shows and hides as it is typed keeps its place while hidden, so the
// captions and fields around it stay where the page first had them.
void keepsPlace(QWidget* w);

// A rate as the line's fields show it, and a value.
QString percentText(Money m);
QString valueText(Money m);

} // namespace order037items
