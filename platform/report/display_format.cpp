/*
 * Formats numbers and dates by display patterns, writing numbers with a decimal comma and dots
 * between thousands. A number pattern is split into positive, negative and zero sections, parsed
 * once per thread and cached; the value is rounded, a section is chosen and render writes the
 * text. Doubles are rounded from their decimal text and Money from its fixed-point value, but both
 * meet in render. Dates are written straight from the pattern, without the cache.
 * DisplayFormat::apply picks the path by the format's kind and the value's type.
 */
#include "platform/report/display_format.h"

#include "platform/report/text_map.h"

#include <QStringList>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>

namespace report {

namespace {

// Splits on ';' outside quotes.
QStringList sections(const QString& pattern)
{
    // The quotes stay in the pieces because parseSection still needs them to tell literal text
    // from placeholders. There is at least one piece, even for an empty pattern.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// One parsed section: the literal text on both sides and the digit rules between them. "R$
// #,##0.00" gives the prefix "R$ ", minInt 1, minDec 2, maxDec 2 and thousands on.
struct Section {
    QString prefix, suffix;
    int minInt = 0;      // integer digits always printed
    int minDec = 0;      // decimals always printed
    int maxDec = 0;      // decimals at most
    bool thousands = false;
    bool hasDigits = false;
};

Section parseSection(const QString& s)
{
    // The scan goes from prefix to core to suffix and never back. Once the core has ended, even a
    // 0 or # is literal text. An unquoted dot or comma ahead of the digits starts the core, so a
    // literal one there has to be quoted.
    Section sec;
    QString core;
    bool inCore = false, coreDone = false;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) { quote = QChar(); continue; }
            (inCore || coreDone ? sec.suffix : sec.prefix) += c;
            continue;
        }
        // An opening quote inside the core ends it, so the quoted text falls into the suffix.
        if (c == u'\'' || c == u'"') { quote = c; if (inCore) { inCore = false; coreDone = true; } continue; }
        if (isPlaceholder(c) && !coreDone) {
            inCore = true;
            core += c;
        } else if (inCore || coreDone) {
            inCore = false;
            coreDone = true;
            sec.suffix += c;
        } else {
            sec.prefix += c;
        }
    }
    const qsizetype dot = core.indexOf(u'.');
    const QString ip = dot < 0 ? core : core.left(dot);
    const QString fp = dot < 0 ? QString() : core.mid(dot + 1);
    sec.thousands = ip.contains(u',');
    int digits = 0;
    bool forced = false;
    // From the first 0 on, each digit place is required: "##0" needs one digit, "0##" three.
    for (QChar c : ip) {
        if (c == u'0') forced = true;
        if (c == u'0' || c == u'#') {
            ++digits;
            if (forced) ++sec.minInt;
        }
    }
    int pos = 0;
    for (QChar c : fp) {
        if (c == u'0' || c == u'#') {
            ++pos;
            // The last 0 sets the minimum, whatever precedes it: "0.0#" requires one decimal,
            // "0.#0" two.
            if (c == u'0') sec.minDec = pos;
        }
    }
    sec.maxDec = pos;
    sec.hasDigits = digits + pos > 0;
    return sec;
}

QString render(const Section& sec, Money v, bool withSign)
{
    // A section of text alone prints that text and drops the value.
    if (!sec.hasDigits)
        return sec.prefix + sec.suffix;
    const Money r = v.rounded(qMin(sec.maxDec, 4), Money::Rounding::HalfAwayFromZero);
    std::int64_t raw = r.raw();
    // The sign is read after rounding, so -0.001 at two decimals prints "0,00" without a minus.
    const bool neg = raw < 0;
    if (neg) raw = -raw;
    const std::int64_t ipart = raw / Money::kScale;
    // Built in place: a report formats thousands of values.
    QVarLengthArray<char16_t, 64> digits;  // the integer part, lowest first
    // A zero integer part yields no digits here; the padding below adds what the pattern requires.
    // "#.00" therefore prints 0.5 as ",50".
    for (std::int64_t x = ipart; x > 0; x /= 10)
        digits.push_back(char16_t(u'0' + int(x % 10)));
    while (digits.size() < sec.minInt)
        digits.push_back(u'0');
    QVarLengthArray<char16_t, 64> buf;
    for (qsizetype k = digits.size() - 1; k >= 0; --k) {
        buf.push_back(digits[k]);
        // k is the number of digits still to come, so a dot falls wherever a multiple of three
        // remains: 1234 gets its dot after the 1 and becomes "1.234".
        if (sec.thousands && k > 0 && k % 3 == 0)
            buf.push_back(u'.');
    }
    // The decimals: the pattern's places (beyond four, zeros), trailing zeros dropped down to
    // the places it requires.
    QVarLengthArray<char16_t, 16> frac;
    const std::int64_t f = raw % Money::kScale;
    static const std::int64_t kPlace[] = {1000, 100, 10, 1};
    for (int k = 0; k < sec.maxDec; ++k)
        frac.push_back(k < 4 ? char16_t(u'0' + int(f / kPlace[k] % 10)) : u'0');
    // At "0.0#", 1.50 loses its last zero and prints "1,5", while 1.00 stops at "1,0".
    while (frac.size() > sec.minDec && frac.back() == u'0')
        frac.pop_back();
    if (!frac.isEmpty()) {
        buf.push_back(u',');
        buf.append(frac.constData(), frac.size());
    }
    const int n = int(buf.size());
    QString out;
    out.reserve(sec.prefix.size() + n + sec.suffix.size() + 1);
    // The minus goes before the prefix, as in "-R$ 1,00".
    if (neg && withSign)
        out += u'-';
    out += sec.prefix;
    out += QStringView(buf.constData(), n);
    out += sec.suffix;
    return out;
}

// A pattern's sections as parsed: a report formats thousands of values with a few patterns.
struct Parsed {
    Section pos, neg, zero;
    bool hasNeg = false, hasZero = false;
};

// The reference points into this thread's map, and a later call may clear that map. Finish with
// the result before asking for another pattern.
const Parsed& parsed(const QString& pattern)
{
    // Per thread, bounded: patterns come from templates and steps, a handful per report.
    thread_local TextMap<Parsed> known;
    const auto it = known.find(QStringView(pattern));
    if (it != known.end())
        return it->second;
    if (known.size() >= 256)
        known.clear();
    const QStringList secs = sections(pattern);
    Parsed p;
    p.pos = parseSection(secs.value(0));
    // An empty section counts as absent, so "0.00;;" prints zero and negative values with the
    // first section.
    p.hasZero = secs.size() >= 3 && !secs.at(2).isEmpty();
    if (p.hasZero)
        p.zero = parseSection(secs.at(2));
    p.hasNeg = secs.size() >= 2 && !secs.at(1).isEmpty();
    if (p.hasNeg)
        p.neg = parseSection(secs.at(1));
    return known.insert_or_assign(pattern, p).first->second;
}

// v at `places` (0..4) decimals, rounded once: the shortest decimal that reads back as v (what
// the double holds as a figure: 2,91498 for a share computed to 2.91498), its half away from
// zero. Beyond the range of Money, as Money::fromDouble, MoneyOverflow.
Money roundedReal(double v, int places)
{
    // NaN and the infinities have no decimal digits to read, so they yield a default Money.
    if (!std::isfinite(v))
        return {};
    char buf[400];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // The rounding then works on those digits: 2.675 at two places becomes 2.68, although the
    // binary value lies slightly below the half.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc())
        return Money::fromDouble(v).rounded(places, Money::Rounding::HalfAwayFromZero);
    const char* p = buf;
    const char* end = res.ptr;
    const bool neg = p < end && *p == '-';
    if (neg)
        ++p;
    std::int64_t whole = 0;
    for (; p < end && *p != '.'; ++p) {
        // The limit is tested before the multiplication, since a signed overflow could not be
        // detected afterwards.
        if (whole >= std::numeric_limits<std::int64_t>::max() / Money::kScale / 10)
            throw MoneyOverflow();
        whole = whole * 10 + (*p - '0');
    }
    // The margin leaves room for the fraction and for a round-up that carries into the integer
    // part.
    if (whole >= std::numeric_limits<std::int64_t>::max() / Money::kScale - 1)
        throw MoneyOverflow();
    if (p < end)
        ++p; // the point
    std::int64_t frac = 0;
    int k = 0;
    // Places beyond the end of the text count as zeros, so 2.5 at two places gives frac 50.
    for (; k < places; ++k)
        frac = frac * 10 + (p + k < end ? p[k] - '0' : 0);
    // The first dropped digit alone decides, because a half rounds away from zero. For 2.675, frac
    // is 67 and the next digit is 5: raw is 20000 + 6700, plus 100 for the round-up, which makes
    // 26800.
    const bool up = p + places < end && p[places] >= '5';
    static const std::int64_t kUnit[] = {10000, 1000, 100, 10, 1};
    std::int64_t raw = whole * Money::kScale + frac * kUnit[places];
    if (up)
        raw += kUnit[places];
    return Money::fromRaw(neg ? -raw : raw);
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    const Parsed& p = parsed(pattern);
    const auto places = [](const Section& sec) { return qMin(sec.maxDec, 4); };
    // Zero is judged as the first section would show it: with "0.00;;'-'", 0.004 rounds to 0.00
    // and prints "-".
    if (p.hasZero && roundedReal(value, places(p.pos)).isZero())
        return render(p.zero, Money(), false);
    // The negative section gets the magnitude and no minus, as its own text marks the sign:
    // "0.00;(0.00)" prints -1.5 as "(1,50)".
    if (value < 0 && p.hasNeg)
        return render(p.neg, roundedReal(-value, places(p.neg)), false);
    // rounded here to the places the section shows, so render's own rounding keeps it as it is
    return render(p.pos, roundedReal(value, places(p.pos)), true);
}

// Chooses the section as the double version does, but can leave the final rounding to render
// because Money is already exact in decimals.
QString formatNumber(Money value, const QString& pattern)
{
    const Parsed& p = parsed(pattern);
    if (p.hasZero && value.rounded(qMin(p.pos.maxDec, 4), Money::Rounding::HalfAwayFromZero).isZero())
        return render(p.zero, Money(), false);
    if (value.raw() < 0 && p.hasNeg)
        return render(p.neg, -value, false);
    return render(p.pos, value, true);
}

// Gives the number a reader would see, so that sums can be made from printed figures: 1234.567 at
// "0.00" gives 1234.57. It has to choose sections exactly as formatNumber does. A section without
// digits prints no number and gives nullopt.
std::optional<Money> printedNumber(Money value, const QString& pattern)
{
    const Parsed& p = parsed(pattern);
    const auto at = [](const Section& sec, Money v) -> std::optional<Money> {
        if (!sec.hasDigits)
            return std::nullopt;
        return v.rounded(qMin(sec.maxDec, 4), Money::Rounding::HalfAwayFromZero);
    };
    if (p.hasZero && value.rounded(qMin(p.pos.maxDec, 4), Money::Rounding::HalfAwayFromZero).isZero())
        return at(p.zero, Money()).has_value() ? std::optional<Money>(Money()) : std::nullopt;
    if (value.raw() < 0 && p.hasNeg) {
        const std::optional<Money> m = at(p.neg, -value);
        // The negative section rounds the magnitude, so the sign is put back here.
        return m ? std::optional<Money>(-*m) : std::nullopt;
    }
    return at(p.pos, value);
}

QString formatDate(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid())
        return {};
    return formatDate(value.date(), value.time(), pattern);
}

QString formatDate(QDate d, QTime t, const QString& pattern)
{
    if (!d.isValid())
        return {};
    if ((pattern == QLatin1String("dd/mm/yyyy") || pattern == QLatin1String("dd/MM/yyyy")) && d.year() >= 1 &&
        d.year() <= 9999)
        return dayText(d);
    QVarLengthArray<char16_t, 32> out;
    // Appends v padded with zeros to width; a longer number is not cut. Digits come out lowest
    // first and are then written in reverse.
    auto num = [&](int v, int width) {
        if (v < 0) {
            const QString s = QString::number(v).rightJustified(width, u'0');
            out.append(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
            return;
        }
        char16_t digits[12];
        int k = 0;
        do {
            digits[k++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v > 0);
        for (int pad = k; pad < width; ++pad)
            out.push_back(u'0');
        while (k > 0)
            out.push_back(digits[--k]);
    };
    // Set by an hour and cleared by the next m, so that m means minutes. In "dd/mm/yyyy hh:mm" the
    // first mm is the month and the second the minutes; separators between them do not clear it.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const QStringView quoted = QStringView(pattern).mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            out.append(quoted.utf16(), quoted.size());
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        qsizetype n = 1;
        // A run ignores case, so "Dd" counts as two letters of one field.
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == lc)
            ++n;
        if (lc == u'd') {
            num(d.day(), n >= 2 ? 2 : 1);
        } else if (lc == u'm') {
            if (afterHour)
                num(t.minute(), n >= 2 ? 2 : 1);
            else
                num(d.month(), n >= 2 ? 2 : 1);
            afterHour = false;
        } else if (lc == u'y') {
            // One or two letters give the last two digits, so 2024 prints "24"; three or more give
            // four.
            if (n <= 2)
                num(d.year() % 100, 2);
            else
                num(d.year(), 4);
        } else if (lc == u'h') {
            num(t.hour(), n >= 2 ? 2 : 1);
            afterHour = true;
        } else if (lc == u'n') {
            num(t.minute(), n >= 2 ? 2 : 1);
        } else if (lc == u's') {
            num(t.second(), n >= 2 ? 2 : 1);
        } else {
            const QStringView same = QStringView(pattern).mid(i, n);
            out.append(same.utf16(), same.size());
        }
        i += n;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}

QString DisplayFormat::apply(const Value& v) const
{
    if (v.isNull())
        return {};
    if (isNone())
        return v.toText();
    if (kind == Kind::Number) {
        bool ok = false;
        const Money m = v.toNumber(&ok);
        if (!ok || v.isNull())
            return v.toText();
        // Blank text stays as it is instead of being printed as a number.
        if (v.isText() && v.toText().trimmed().isEmpty())
            return v.toText();
        // A real goes on as a double so that it is rounded once. Rounding first to four places
        // would turn 0.49996 into 0.5000 and then, at no decimals, into 1 instead of 0.
        if (v.isReal())
            return formatNumber(v.toReal(), pattern);
        return formatNumber(m, pattern);
    }
    if (v.isDate())
        return formatDate(v.toDate(), v.toTime(), pattern);
    // A value that does not suit the format falls back to its plain text.
    return v.toText();
}

} // namespace report
