/*
 * Turns cell values, ISO date texts and error codes into the display text used for imports. A
 * format code or built-in id is first reduced to a FormatKind, and that kind then decides whether
 * a serial is laid out as a date, a time, both or a plain number. Serials that cannot be dates
 * fall back to the plain number layout. The functions keep no state between calls.
 */
#include "platform/sheet/cell_text.h"

#include <QDate>
#include <charconv>
#include <cmath>

namespace sheet::cell_text {

FormatKind classifyFormat(QStringView code)
{
    bool year = false, day = false, month = false, time = false;
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = code[i];
        if (ch == u'"') {                       // literal text
            // An unclosed quote runs to the end of the code, which also ends the outer loop.
            while (++i < n && code[i] != u'"') {
            }
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;                                // escaped, spacing or fill character
        } else if (ch == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            // With no closing bracket the scan stops and the flags found so far decide.
            if (close < 0)
                break;
            // [h], [mm], [ss]: elapsed time; anything else is a colour, locale or condition.
            const QStringView inner = code.mid(i + 1, close - i - 1);
            bool elapsed = !inner.isEmpty();
            for (QChar c : inner)
                elapsed = elapsed && QStringView(u"hHmMsS").contains(c);
            time = time || elapsed;
            i = close;
        } else if (ch == u';') {
            break;                              // only the first section decides
        } else if (code.mid(i).startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            // Tested before the single letters, because the M in AM/PM would otherwise count as a
            // month. The loop's own ++i completes the five-character step.
            time = true;
            i += 4;
        } else if (code.mid(i).startsWith(u"A/P", Qt::CaseInsensitive)) {
            time = true;
            i += 2;
        } else {
            switch (ch.toLower().unicode()) {
            case u'y': year = true; break;
            case u'd': day = true; break;
            case u'm': month = true; break;     // month, or minutes beside hours/seconds
            case u'h':
            case u's': time = true; break;
            default: break;
            }
        }
    }
    // An m alone is a month, but beside a time it means minutes: "mm:ss" sets month and time and
    // gives Time, while "d/m/yy hh:mm" gives DateTime.
    const bool date = year || day || (month && !time);
    if (date && time)
        return FormatKind::DateTime;
    if (date)
        return FormatKind::Date;
    if (time)
        return FormatKind::Time;
    return FormatKind::Number;
}

FormatKind builtinFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
        || (id >= 50 && id <= 58))
        return FormatKind::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return FormatKind::Time;
    if (id == 22)
        return FormatKind::DateTime;
    return FormatKind::Number;
}

QString number(double value)
{
    if (!std::isfinite(value))
        return {};
    // Handled apart so that negative zero loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    // d.dddddddddddddde±x: 15 significant digits, then laid out without an exponent.
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view s(buf, size_t(res.ptr - buf));
    const bool negative = s.front() == '-';
    const size_t epos = s.find('e');
    std::string digits;
    for (char c : s.substr(negative ? 1 : 0, epos - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    int exponent = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
    // read.
    std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (negative)
        out += '-';
    const int n = int(digits.size());
    // The exponent places the comma. 1200 has digits "12" and exponent 3, so two zeros are
    // appended; 3.5 has "35" and 0, giving "3,5"; 0.05 has "5" and -2, giving "0,05".
    if (exponent >= n - 1) {
        out += digits;
        out.append(size_t(exponent - (n - 1)), '0');
    } else if (exponent >= 0) {
        out += digits.substr(0, size_t(exponent) + 1);
        out += ',';
        out += digits.substr(size_t(exponent) + 1);
    } else {
        out += "0,";
        out.append(size_t(-exponent - 1), '0');
        out += digits;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

static QString clock(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString serial(double value, FormatKind kind, bool date1904)
{
    // 2958465 is 31/12/9999, the spreadsheet's last day.
    if (kind == FormatKind::Number || !std::isfinite(value) || value < 0 || value >= 2958466)
        return number(value);
    // Rounding to whole seconds comes before the split, so a carry reaches the day: 1.999999
    // becomes 172800 seconds, day 2 at 00:00:00, and never shows 60 seconds.
    const qint64 total = std::llround(value * 86400.0);
    const qint64 days = total / 86400, seconds = total % 86400;
    if (kind == FormatKind::Time)
        return clock(seconds);
    // The 1900 system counts a 29/02/1900 that never was: serials before it are one day off.
    const QDate base = date1904 ? QDate(1904, 1, 1)
                     : days < 60 ? QDate(1899, 12, 31)
                                 : QDate(1899, 12, 30);
    const QString date = base.addDays(days).toString(QStringLiteral("dd/MM/yyyy"));
    return kind == FormatKind::DateTime ? date + u' ' + clock(seconds) : date;
}

QString isoDate(QStringView iso, FormatKind kind)
{
    const QDate date = QDate::fromString(iso.left(10).toString(), Qt::ISODate);
    // Starting at 11 steps over the separator, be it a space or a T, and taking eight characters
    // drops fractions or a zone.
    QStringView time = iso.size() > 11 ? iso.mid(11, 8) : QStringView();
    if (kind == FormatKind::Time && iso.size() == 8)
        time = iso;
    const bool timeOk = time.size() == 8 && time[2] == u':' && time[5] == u':';
    // Decided before the date is checked, since a bare "hh:mm:ss" has no valid date.
    if (kind == FormatKind::Time)
        return timeOk ? time.toString() : iso.toString();
    if (!date.isValid())
        return iso.toString();
    const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    if (kind == FormatKind::DateTime)
        return text + u' ' + (timeOk ? time.toString() : QStringLiteral("00:00:00"));
    return text;
}

QString errorCode(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    // Codes not listed above also read as #N/A.
    default: return QStringLiteral("#N/A");
    }
}

} // namespace sheet::cell_text
