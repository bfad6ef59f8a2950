/*
 * Computes quotients on Money's raw integers, widened to 128 bits so that the dividend stays exact
 * until one rounding in divideEven. percentOf goes through productQuotient, and formatted rounds
 * with the same helper before it prints. Text comes in through readField, which fieldValue and
 * readCell wrap with their own answers for blank and unreadable input. No state is kept between
 * calls.
 */
#include "finance/posting_numbers.h"

#include "data/db_error.h"
#include "orders/calc/order_arith.h"

#include <limits>

namespace PostingNumbers {

namespace {

// n / d to the nearest integer, halves to even. Throws OrderArith::Overflow.
std::int64_t divideEven(__int128 n, __int128 d) { return Money::fromQuotient(n, d, Money::Rounding::HalfEven).raw(); }

} // namespace

Money product(Money a, Money b) { return OrderArith::product(a, b); }

std::optional<Money> quotient(Money a, Money b)
{
    if (b.isZero())
        return std::nullopt;
    __int128 n = __int128(a.raw()) * Money::kScale;
    __int128 d = b.raw();
    // The sign moves to the dividend, so divideEven gets a positive divisor: 1 / -4 becomes -1 /
    // 4.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money::fromRaw(divideEven(n, d));
}

Money quotientOrZero(Money a, Money b) { return quotient(a, b).value_or(Money()); }

// One rounding matters for small amounts: 0.0001 × 0.5 / 0.5 is raw 1 × 5000 / 5000 = 1, while
// rounding the product first would give 0.
std::optional<Money> productQuotient(Money a, Money b, Money c)
{
    if (c.isZero())
        return std::nullopt;
    // (a × b / 10^4) / (c / 10^4) at scale 10^4 = a × b / c
    __int128 n = __int128(a.raw()) * b.raw();
    __int128 d = c.raw();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money::fromRaw(divideEven(n, d));
}

// The divisor is the constant 100, so the optional is always filled.
Money percentOf(Money v, Money p) { return *productQuotient(v, p, Money::fromInt(100)); }

Money cents(Money v) { return OrderArith::cents(v); }

std::optional<Money> readField(const QString& text)
{
    bool ok = false;
    const Money m = Money::parse(text, &ok, Money::Rounding::HalfEven);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

Money fieldValue(const QString& text, const QString& caption)
{
    if (text.trimmed().isEmpty())
        return {};
    if (const std::optional<Money> m = readField(text))
        return *m;
    throw DbError(Money::unreadMessage(caption, text));
}

std::optional<Money> readCell(const QString& text, Money empty)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u".")
        return empty;
    return readField(t);
}

QString formatted(Money v, const QString& pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const bool thousands = pattern.contains(u',');
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // With two decimals unit is 100: 1.2350 is raw 12350, 123.5 rounds to 124, and times 100
    // prints as 1.24.
    const Money r = Money::fromRaw(divideEven(v.raw(), unit)) * unit;
    return r.toString(decimals, thousands);
}

QString plain(Money v) { return OrderArith::shortText(v); }

} // namespace PostingNumbers
