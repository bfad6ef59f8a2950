/*
 * Builds tagged report values and turns them back into numbers, text and timestamps. Each factory
 * sets the type tag and the field that belongs to it, and the readers switch on that tag, so the
 * two must be set together. fromVariant() sorts database values into the same factories, where
 * null input and invalid dates end as Null. toText() and toNumber() are not exact inverses, since
 * a date has text but no number.
 */
#include "platform/report/value.h"

#include "platform/text/cp1252.h"

#include <cmath>

namespace report {

Value Value::number(Money m)
{
    Value v;
    v.type_ = Type::Number;
    v.num_ = m;
    return v;
}

Value Value::real(double d)
{
    // num_ is filled even for a double, so toNumber() and operator== work on the four-place
    // amount. NaN and infinity leave isReal() false, and toReal() then gives 0.
    Value v = number(Money::fromDouble(d));
    if (std::isfinite(d)) {
        v.real_ = true;
        v.dbl_ = d;
    }
    return v;
}

// An empty string still gives a Text value, so isNull() is false for it, although toNumber() reads
// it as 0 without an error.
Value Value::text(const QString& s)
{
    Value v;
    v.type_ = Type::Text;
    v.text_ = s;
    return v;
}

Value Value::date(QDate d)
{
    if (!d.isValid())
        return {};
    Value v;
    v.type_ = Type::Date;
    v.date_ = d;
    return v;
}

Value Value::dateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    Value v;
    v.type_ = Type::DateTime;
    v.dt_ = dt;
    return v;
}

Value Value::fromVariant(const QVariant& v)
{
    // Must come before the switch: a null of an integer type would otherwise convert to 0 and
    // print as a real zero.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::SChar:
        return number(Money::fromInt(v.toLongLong()));
    case QMetaType::Bool:
        return number(Money::fromInt(v.toBool() ? 1 : 0));
    case QMetaType::Double: case QMetaType::Float:
        return number(Money::fromDouble(v.toDouble()));
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    case QMetaType::QTime:
        // There is no type for a time alone, so it is kept as text and isDate() is false for it.
        return text(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QByteArray:
        // Text blobs hold Windows-1252: "€", "–" and curly quotes sit in 0x80..0x9F.
        return text(cp1252::decode(v.toByteArray()));
    default:
        // Money and Real get their type ids at run time, so they cannot be case labels and are
        // compared here instead.
        if (v.metaType() == QMetaType::fromType<Money>())
            return number(v.value<Money>());
        if (v.metaType() == QMetaType::fromType<Real>())
            return real(v.value<Real>().v);
        return text(v.toString());
    }
}

QDateTime Value::toDateTime() const
{
    switch (type_) {
    case Type::Date: return QDateTime(date_, QTime(0, 0));
    case Type::DateTime: return dt_;
    default: return {};
    }
}

QString dayText(QDate d)
{
    // The fast path below has exactly four cells for the year. An invalid QDate reports year 0, so
    // it also takes this branch and gives an empty string.
    const int y = d.year();
    if (y < 1 || y > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    // by hand: a report prints thousands of dates, and the locale's formatter is slow
    const int day = d.day(), month = d.month();
    // Each cell isolates one digit: for 2024, 2024 / 1000 is 2, 2024 / 100 % 10 is 0, 2024 / 10 %
    // 10 is 2 and 2024 % 10 is 4. The array has no terminator, so the length is passed on.
    const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                               char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

Money Value::toNumber(bool* ok) const
{
    if (ok) *ok = true;
    switch (type_) {
    case Type::Null: return {};
    case Type::Number: return num_;
    case Type::Text: {
        const QString t = text_.trimmed();
        if (t.isEmpty()) return {};
        bool good = false;
        Money m = Money::parseStored(t, &good);
        // A failed parse returns zero, not whatever m holds; a caller that passes no ok cannot
        // tell it from a genuine 0.
        if (!good && ok) *ok = false;
        return good ? m : Money();
    }
    case Type::Date: case Type::DateTime:
        if (ok) *ok = false;
        return {};
    }
    return {};
}

QString Value::toText() const
{
    switch (type_) {
    case Type::Null: return {};
    case Type::Text: return text_;
    case Type::Number: {
        // the whole part, then the decimals without their trailing zeros
        const std::int64_t raw = num_.raw();
        const bool neg = raw < 0;
        // Negated as unsigned, because the lowest 64-bit value has no positive counterpart and
        // negating it as signed would overflow.
        const std::uint64_t v = neg ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
        std::uint64_t whole = v / std::uint64_t(Money::kScale);
        int frac = int(v % std::uint64_t(Money::kScale));
        char16_t buf[32];
        int n = 0;
        char16_t digits[24];
        int k = 0;
        // Digits come out lowest first and are copied back in reverse. The loop runs at least
        // once, so 0,5 keeps its leading zero.
        do {
            digits[k++] = char16_t(u'0' + int(whole % 10));
            whole /= 10;
        } while (whole > 0);
        if (neg)
            buf[n++] = u'-';
        while (k > 0)
            buf[n++] = digits[--k];
        // Must match the number of decimals in Money::kScale. A raw 125000 gives whole 12 and frac
        // 5000, which shrinks to 5 with one place: "12,5". A zero frac uses up all four places, so
        // no comma is written.
        int places = 4;
        while (places > 0 && frac % 10 == 0) {
            frac /= 10;
            --places;
        }
        if (places > 0) {
            buf[n++] = u',';
            // Filled from the right so that inner zeros survive: a raw 500 leaves frac 5 with two
            // places, printed as "0,05".
            for (int p = places - 1; p >= 0; --p)
                buf[n + p] = char16_t(u'0' + frac % 10), frac /= 10;
            n += places;
        }
        if (n == 2 && buf[0] == u'-' && buf[1] == u'0')
            return QStringLiteral("0");
        return QString(reinterpret_cast<const QChar*>(buf), n);
    }
    case Type::Date:
        return dayText(date_);
    case Type::DateTime:
        if (dt_.time() == QTime(0, 0))
            return dayText(dt_.date());
        return dt_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

bool Value::operator==(const Value& o) const
{
    if (type_ != o.type_) {
        // A date equals a timestamp at midnight of the same day. Other mixed types are never
        // equal, so the number 1 differs from the text "1".
        if (isDate() && o.isDate())
            return toDateTime() == o.toDateTime();
        return false;
    }
    switch (type_) {
    case Type::Null: return true;
    // The kept double is not compared: real(0.33333) equals number() of 0.3333.
    case Type::Number: return num_ == o.num_;
    case Type::Text: return text_ == o.text_;
    case Type::Date: return date_ == o.date_;
    case Type::DateTime: return dt_ == o.dt_;
    }
    return false;
}

} // namespace report
