#include "platform/core/money.h"

#include <cmath>

namespace {
std::int64_t divRound(__int128 num, __int128 den)
{
    if (den == 0)
        return 0;
    const bool neg = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    if ((num % den) * 2 >= den)
        ++q;
    return std::int64_t(neg ? -q : q);
}
}

Money Money::fromDouble(double v)
{
    if (!std::isfinite(v))
        return {};
    return fromRaw(std::llround(v * double(kScale)));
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

Money Money::operator*(Money o) const
{
    return fromRaw(divRound(__int128(raw_) * o.raw_, kScale));
}

Money Money::operator/(Money o) const
{
    return fromRaw(divRound(__int128(raw_) * kScale, o.raw_));
}

Money Money::percent(Money pct) const
{
    return fromRaw(divRound(__int128(raw_) * pct.raw_, __int128(kScale) * 100));
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    return fromRaw(divRound(raw_, unit) * unit);
}

QString Money::toString(int decimals, bool thousands) const
{
    const Money r = rounded(decimals);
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
