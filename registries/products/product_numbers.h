#pragma once
#include "platform/core/money.h"

#include <QString>
#include <optional>

// The number fields of the product windows: every "." is a thousands separator and is
// dropped, "," is the decimal separator.
namespace ProductNumbers {
// The value of a field; nothing for an empty or unreadable text ("12,3,4").
std::optional<Money> read(const QString& text);
// Empty or unreadable counts as 0, as the fields show it after they are left.
Money readOrZero(const QString& text);
// The field's text after it is left: the value with `decimals` places and thousands points.
QString normalised(const QString& text, int decimals = 2);
}
