/*
 * Turns the typed text of number fields into Money and back: read does the parsing, figure decides
 * what blank (0) and unreadable (DbError) text mean, and normalised formats what figure returns.
 */
#include "registries/products/product_numbers.h"

#include "data/db_error.h"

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

Money figure(const QString& text, const QString& caption)
{
    if (text.trimmed().isEmpty())
        return {};
    if (const std::optional<Money> m = read(text))
        return *m;
    throw DbError(Money::unreadMessage(caption, text));
}

QString normalised(const QString& text, const QString& caption, int decimals)
{
    return figure(text, caption).toString(decimals, true);
}

}
