#pragma once
// How the items page and its rooms make the line's fields.

class QLineEdit;
class QWidget;

namespace order037items {

// Only figures typed: digits, and the separators where `comma`.
void numberOnly(QLineEdit* e, bool comma);

// A control the line shows and hides as it is typed keeps its place while hidden, so the
// captions and fields around it stay where the page first had them.
void keepsPlace(QWidget* w);

} // namespace order037items
