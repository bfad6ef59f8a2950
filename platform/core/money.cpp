/*
 * Does fixed-point arithmetic on a 64-bit count of ten-thousandths and turns it to and from text,
 * doubles and database values. Products, quotients, percentages and rounding to fewer places form
 * a 128-bit numerator and share one division that rounds once; sums and whole multiples use
 * checked built-ins and throw on overflow. Both text readers strip the sign, split whole from
 * fraction and end in the same digit converter, which reports failure instead of throwing.
 */
#include "platform/core/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// 10^(4 - decimals): the raw step of the last place kept.
std::int64_t placeUnit(int decimals)
{
    std::int64_t unit = 1;
    for (int i = std::clamp(decimals, 0, 4); i < 4; ++i)
        unit *= 10;
    return unit;
}
}

Money Money::fromQuotient(__int128 num, __int128 den, Rounding r)
{
    // With the sign moved to the numerator, the rounding below compares magnitudes only.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool neg = num < 0;
    const unsigned __int128 a = neg ? static_cast<unsigned __int128>(-num) : static_cast<unsigned __int128>(num);
    const unsigned __int128 d = static_cast<unsigned __int128>(den);
    unsigned __int128 q = a / d;
    // Doubling the remainder finds the half without a fraction: 25 / 10 gives q 2 and twice 10,
    // equal to d, so HalfEven keeps 2 and HalfAwayFromZero gives 3.
    const unsigned __int128 twice = (a % d) * 2;
    if (twice > d || (twice == d && (r == Rounding::HalfAwayFromZero || (q & 1))))
        ++q;
    // The limit applies to the size before the sign returns, so the lowest 64-bit value throws as
    // well.
    if (q > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()))
        throw MoneyOverflow();
    const auto v = static_cast<std::int64_t>(q);
    return fromRaw(neg ? -v : v);
}

Money Money::fromInt(std::int64_t units)
{
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(units, kScale, &raw))
        throw MoneyOverflow();
    return fromRaw(raw);
}

Money Money::operator+(Money o) const
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        throw MoneyOverflow();
    return fromRaw(r);
}

Money Money::operator-(Money o) const
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        throw MoneyOverflow();
    return fromRaw(r);
}

// Subtracting from zero brings the overflow check along: the lowest raw value has no positive
// counterpart and throws.
Money Money::operator-() const { return Money() - *this; }

Money Money::operator*(std::int64_t n) const
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(raw_, n, &r))
        throw MoneyOverflow();
    return fromRaw(r);
}

Money Money::fromDouble(double v)
{
    // NaN and infinities become zero and do not throw.
    if (!std::isfinite(v))
        return {};
    const double scaled = std::round(v * double(kScale));
    // 2^63 is the first value past the range (exactly representable as a double)
    if (std::fabs(scaled) >= 9223372036854775808.0)
        throw MoneyOverflow();
    return fromRaw(static_cast<std::int64_t>(scaled));
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
    case QMetaType::QString: {
        bool ok = false;
        const Money m = parseStored(v.toString(), &ok);
        // Text that reads as no number becomes zero without a signal to the caller.
        return ok ? m : Money();
    }
    default:
        return fromDouble(v.toDouble());
    }
}

namespace {
// Digits of a whole part and of a fraction, already checked, to raw units: the fifth decimal
// and anything after it decide the rounding of the fourth.
bool digitsToRaw(QStringView whole, QStringView frac, bool neg, Money::Rounding r, std::int64_t& out)
{
    // One side may be empty, as in "5," or ",5", but not both, which also refuses a lone sign.
    if (whole.isEmpty() && frac.isEmpty())
        return false;
    // Fourteen digits times 10000 stay below 10^18, inside 64 bits, so the steps below need no
    // overflow check. Leading zeros count too.
    if (whole.size() > 14)
        return false;
    std::int64_t raw = 0;
    for (QChar c : whole)
        raw = raw * 10 + (c.unicode() - u'0');
    raw *= Money::kScale;
    std::int64_t f4 = 0;
    for (int i = 0; i < 4; ++i)
        f4 = f4 * 10 + (i < frac.size() ? frac[i].unicode() - u'0' : 0);
    const int guard = frac.size() > 4 ? frac[4].unicode() - u'0' : 0;
    bool sticky = false;
    for (qsizetype i = 5; i < frac.size(); ++i)
        sticky = sticky || frac[i] != u'0';
    raw += f4;
    // For 0,00025 the raw value is 2 and the guard 5: HalfEven stays at 2, HalfAwayFromZero gives
    // 3. With 0,000251 the sticky digit puts it above the half and both give 3.
    const bool up = r == Money::Rounding::HalfAwayFromZero
                        ? guard >= 5
                        : guard > 5 || (guard == 5 && (sticky || (raw & 1)));
    if (up)
        ++raw;
    out = neg ? -raw : raw;
    return true;
}

bool allDigits(QStringView t)
{
    // An empty view passes; digitsToRaw refuses the case where both parts are empty.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A leading sign off t; true for "-".
bool takeSign(QStringView& t)
{
    if (t.startsWith(u'-')) {
        t = t.mid(1);
        return true;
    }
    if (t.startsWith(u'+'))
        t = t.mid(1);
    return false;
}
}

QString Money::unreadMessage(const QString& caption, const QString& text)
{
    return QStringLiteral("NÚMERO INVÁLIDO EM \"%1\": %2").arg(caption.trimmed(), text.trimmed());
}

Money Money::parse(const QString& input, bool* ok, Rounding r)
{
    // Set first so that each early return reports failure.
    if (ok) *ok = false;
    QStringView t = QStringView(input).trimmed();
    const bool neg = takeSign(t);
    const qsizetype comma = t.indexOf(u',');
    const QStringView frac = comma < 0 ? QStringView() : t.mid(comma + 1);
    QStringView whole = comma < 0 ? t : t.left(comma);
    if (!allDigits(frac))
        return {};
    QString digits;
    if (whole.contains(u'.')) {
        // groups of three after a first group of one to three that does not start with 0
        const QList<QStringView> groups = whole.split(u'.');
        const QStringView head = groups.front();
        if (head.isEmpty() || head.size() > 3 || head.front() == u'0' || !allDigits(head))
            return {};
        digits = head.toString();
        for (qsizetype i = 1; i < groups.size(); ++i) {
            if (groups[i].size() != 3 || !allDigits(groups[i]))
                return {};
            digits += groups[i];
        }
        // whole now views digits, which is declared outside the block so that it lives until the
        // conversion.
        whole = digits;
    } else if (!allDigits(whole)) {
        return {};
    }
    std::int64_t raw = 0;
    if (!digitsToRaw(whole, frac, neg, r, raw))
        return {};
    if (ok) *ok = true;
    return fromRaw(raw);
}

Money Money::parseMachine(const QString& input, bool* ok)
{
    if (ok) *ok = false;
    QStringView t = QStringView(input).trimmed();
    const bool neg = takeSign(t);
    const qsizetype dot = t.indexOf(u'.');
    const QStringView whole = dot < 0 ? t : t.left(dot);
    const QStringView frac = dot < 0 ? QStringView() : t.mid(dot + 1);
    std::int64_t raw = 0;
    if (!allDigits(whole) || !allDigits(frac) || !digitsToRaw(whole, frac, neg, Rounding::HalfAwayFromZero, raw))
        return {};
    if (ok) *ok = true;
    return fromRaw(raw);
}

Money Money::parseStored(const QString& input, bool* ok)
{
    // The machine form has priority: "1.234" reads as 1.2340 here, while parse() takes it as 1234.
    // Text with a comma fails the first reader and goes on to parse().
    bool machine = false;
    const Money m = parseMachine(input, &machine);
    if (machine) {
        if (ok) *ok = true;
        return m;
    }
    return parse(input, ok);
}

// Both factors carry the scale, so one division by it brings the product back: 1.5 times 2 is
// 15000 * 20000 / 10000 = 30000.
Money Money::times(Money o, Rounding r) const { return fromQuotient(__int128(raw_) * o.raw_, kScale, r); }

Money Money::dividedBy(Money o, Rounding r) const
{
    return o.isZero() ? Money() : fromQuotient(__int128(raw_) * kScale, o.raw_, r);
}

Money Money::percent(Money pct, Rounding r) const
{
    // 200 at 10 percent is 2000000 * 100000 / 1000000 = 200000, or 20.0000.
    return fromQuotient(__int128(raw_) * pct.raw_, __int128(kScale) * 100, r);
}

Money Money::rounded(int decimals, Rounding r) const
{
    const std::int64_t unit = placeUnit(decimals);
    // Rounds to a count of units, then scales back: 1.2250 at two places is 122.5 units, so 122
    // under HalfEven and 1.2200.
    return unit == 1 ? *this : fromQuotient(raw_, unit, r) * unit;
}

QString Money::toString(int decimals, bool thousands) const
{
    // The sign below comes from the rounded value, so -0.004 at two places prints as "0,00"
    // without a minus.
    const Money r = rounded(decimals, Rounding::HalfAwayFromZero);
    std::int64_t v = r.raw_ < 0 ? -r.raw_ : r.raw_;
    const std::int64_t ip = v / kScale;
    std::int64_t fp = v % kScale;
    QString is = QString::number(ip);
    if (thousands)
        for (qsizetype i = is.size() - 3; i > 0; i -= 3)
            is.insert(i, u'.');
    QString out = (r.raw_ < 0 ? QStringLiteral("-") : QString()) + is;
    if (decimals > 0) {
        // Drops the places already rounded to zero, 8000 becoming 80 at two decimals; the padding
        // then restores leading zeros, so 500 prints as "05".
        for (int i = decimals; i < 4; ++i) fp /= 10;
        out += u',' + QString::number(fp).rightJustified(decimals, u'0');
    }
    return out;
}
