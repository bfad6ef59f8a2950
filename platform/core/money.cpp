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
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool neg = num < 0;
    const unsigned __int128 a = neg ? static_cast<unsigned __int128>(-num) : static_cast<unsigned __int128>(num);
    const unsigned __int128 d = static_cast<unsigned __int128>(den);
    unsigned __int128 q = a / d;
    const unsigned __int128 twice = (a % d) * 2;
    if (twice > d || (twice == d && (r == Rounding::HalfAwayFromZero || (q & 1))))
        ++q;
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
        Money m = parse(v.toString(), &ok);
        return ok ? m : Money();
    }
    default:
        return fromDouble(v.toDouble());
    }
}

Money Money::parse(const QString& input, bool* ok)
{
    if (ok) *ok = false;
    QString t = input.trimmed();
    if (t.isEmpty())
        return {};
    bool neg = false;
    if (t.startsWith(u'-')) { neg = true; t.remove(0, 1); }
    else if (t.startsWith(u'+')) t.remove(0, 1);
    // The last separator is the decimal one when a comma is present; a lone dot is decimal.
    qsizetype dec = t.lastIndexOf(u',');
    QString ip, fp;
    if (dec >= 0) {
        ip = t.left(dec); fp = t.mid(dec + 1);
        ip.remove(u'.');
    } else if (t.count(u'.') == 1) {
        dec = t.indexOf(u'.');
        ip = t.left(dec); fp = t.mid(dec + 1);
    } else {
        ip = t; ip.remove(u'.');
    }
    if (ip.isEmpty()) ip = QStringLiteral("0");
    for (QChar c : ip) if (!c.isDigit()) return {};
    for (QChar c : fp) if (!c.isDigit()) return {};
    if (ip.size() > 14) return {};
    std::int64_t raw = ip.toLongLong() * kScale;
    // fractional part rounded half up to four places
    QString f = fp.left(5).leftJustified(5, u'0');
    std::int64_t frac5 = f.toLongLong();
    std::int64_t frac4 = frac5 / 10 + ((frac5 % 10) >= 5 ? 1 : 0);
    raw += frac4;
    if (ok) *ok = true;
    return fromRaw(neg ? -raw : raw);
}

Money Money::times(Money o, Rounding r) const { return fromQuotient(__int128(raw_) * o.raw_, kScale, r); }

Money Money::dividedBy(Money o, Rounding r) const
{
    return o.isZero() ? Money() : fromQuotient(__int128(raw_) * kScale, o.raw_, r);
}

Money Money::percent(Money pct, Rounding r) const
{
    return fromQuotient(__int128(raw_) * pct.raw_, __int128(kScale) * 100, r);
}

Money Money::rounded(int decimals, Rounding r) const
{
    const std::int64_t unit = placeUnit(decimals);
    return unit == 1 ? *this : fromQuotient(raw_, unit, r) * unit;
}

QString Money::toString(int decimals, bool thousands) const
{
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
        for (int i = decimals; i < 4; ++i) fp /= 10;
        out += u',' + QString::number(fp).rightJustified(decimals, u'0');
    }
    return out;
}
