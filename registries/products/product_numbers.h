#pragma once
#include "platform/core/money.h"

#include <QString>
#include <optional>

// The number fields of the product windows: every "." is a thousands separator and is
// dropped, "," is the decimal separator.
namespace ProductNumbers {
// The value of a field; nothing for an empty or unreadable text ("12,3,4").
std::optional<Money> read(const QString& text);
// A typed figure: empty is 0, as the fields show it after they are left; a text that does not
// read throws DbError with its refusal by `caption` and the text, so it never stands for 0.
Money figure(const QString& text, const QString& caption);
// The field's text after it is left: the value with `decimals` places and thousands points;
// read as figure.
QString normalised(const QString& text, const QString& caption, int decimals = 2);
}
