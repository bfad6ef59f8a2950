#pragma once
#include <QString>

// What the package's writer and its import agree on beyond the packets' fields.
namespace OrderPackageKeys {

// The final discounts' table (no document kind names it yet).
inline const QString& finalDiscountTable()
{
    static const QString t = QStringLiteral("PERMULFIN");
    return t;
}

// An item's discounts are kept under its product and colour; an empty one is sought as "*",
// and so is the colour ".".
inline QString discountKey(const QString& value, bool colour)
{
    const QString v = value.trimmed();
    return v.isEmpty() || (colour && v == QLatin1String(".")) ? QStringLiteral("*") : value;
}

} // namespace OrderPackageKeys
