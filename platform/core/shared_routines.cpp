/*
 * Checks Brazilian taxpayer numbers and formats postal codes and padded text. Both number checks
 * strip the mask, vet each character and then have one shared weighted modulo-11 routine recompute
 * the two check digits, the second over a run that includes the first.
 */
#include "platform/core/shared_routines.h"

#include "platform/core/app_paths.h"

namespace {
// Each character counts as its code minus 48: '0' to '9' are 0 to 9, 'A' is 17, 'Z' 42.
int checkDigit(const QString& digits, int count, const int* weights)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += (digits.at(i).unicode() - u'0') * weights[i];
    // The digits 111444777 with weights 10 down to 2 sum to 162; 162 % 11 is 8, so the digit is 3.
    // Remainders 0 and 1 give 0.
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}
}

bool IsValidCpf(const QString& text)
{
    if (text == QLatin1String("000.000.000-00"))
        return true;
    QString s = text;
    // Removes at most two dots and one hyphen; a further one among the first eleven characters
    // fails the digit test.
    for (QChar sep : {QChar(u'.'), QChar(u'.'), QChar(u'-')}) {
        const qsizetype i = s.indexOf(sep);
        if (i >= 0)
            s.remove(i, 1);
    }
    if (s.size() < 11)
        return false;
    s = s.left(11);
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // Eleven equal digits satisfy the check digits, so they need their own refusal.
    if (s.count(s.at(0)) == 11)
        return false;
    static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(s, 9, w1) == s.at(9).digitValue() && checkDigit(s, 10, w2) == s.at(10).digitValue();
}

bool IsValidCnpj(const QString& text)
{
    QString chars;
    if (text.size() == 18) {
        if (text.at(2) != u'.' || text.at(6) != u'.' || text.at(10) != u'/' || text.at(15) != u'-')
            return false;
        chars = text.mid(0, 2) + text.mid(3, 3) + text.mid(7, 3) + text.mid(11, 4) + text.mid(16, 2);
    } else if (text.size() == 14) {
        chars = text;
    } else {
        return false;
    }
    // The alphanumeric form: the root and the branch may hold upper-case letters, the two check
    // digits are always digits.
    for (int i = 0; i < 14; ++i) {
        const QChar c = chars.at(i);
        const bool digit = c >= u'0' && c <= u'9';
        // The last two must be digits, since they are compared by digitValue() below.
        if (!digit && (i >= 12 || c < u'A' || c > u'Z'))
            return false;
    }
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(chars, 12, w1) == chars.at(12).digitValue()
        && checkDigit(chars, 13, w2) == chars.at(13).digitValue();
}

const QString& CnpjInputMask()
{
    static const QString mask = QStringLiteral(">NN.NNN.NNN/NNNN-99");
    return mask;
}

QString PadRight(const QString& text, int length)
{
    return text.size() < length ? text.leftJustified(length, u' ') : text;
}

QString GetWindowsUserName()
{
    return AppPaths::userName();
}

QString FormatCep(const QString& text)
{
    QString s = text;
    s.remove(u'.').remove(u'-');
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    // A whole number of the 32-bit range, or 0 (blanks after the digits, letters, empty).
    qint64 n = 0;
    bool ok = i < s.size();
    for (qsizetype j = i; ok && j < s.size(); ++j) {
        const QChar c = s.at(j);
        // Testing n before the multiplication keeps it far from the 64-bit limit however long the
        // text is.
        if (c < u'0' || c > u'9' || n > 2147483647LL) {
            ok = false;
            break;
        }
        n = n * 10 + (c.unicode() - u'0');
    }
    if (!ok || n > 2147483647LL)
        n = 0;
    // 1310100 pads to 01310100 and gives "01.310-100"; a ten-digit 1234567890 keeps 12345678.
    const QString d = QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')).left(8);
    return d.left(2) + u'.' + d.mid(2, 3) + u'-' + d.mid(5, 3);
}
