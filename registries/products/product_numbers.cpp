#include "registries/products/product_numbers.h"

namespace ProductNumbers {

std::optional<Money> read(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    if (!ok)
        return std::nullopt;
    return m;
}

Money readOrZero(const QString& text) { return read(text).value_or(Money()); }

QString normalised(const QString& text, int decimals) { return readOrZero(text).toString(decimals, true); }

}
