/*
 * Converts between QString and Windows-1252 bytes through one 32-entry table; every other byte
 * equals its code point. byteFor is the single test for whether a character fits, and decode reads
 * the same table the other way. Texts that ownBytes accepts skip the mapping. Text to be saved
 * goes through nearest, which swaps foreign letters for close ones; encode turns what is left over
 * into '?', while refusalMessage names it to the user.
 */
#include "platform/text/cp1252.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the undefined bytes (decoded as the C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns the byte, 0 to 255, or -1 when the code page lacks the character. U+2019 sits at index
// 18 of the table, so it gives 0x80 + 18 = 0x92.
int byteFor(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u)
            return 0x80 + i;
    // U+0081 gives 0x81, but U+0080 falls through to -1, because byte 0x80 already means U+20AC.
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)
        return int(u); // the undefined bytes round-trip
    return -1;
}

// Text whose every character is its own byte (ASCII and Latin-1 letters), as nearly every
// stored or imported text is: nothing to map or refuse.
bool ownBytes(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF))
            return false;
    }
    return true;
}

} // namespace

namespace cp1252 {

QString decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // A plain char may be signed, and byte 0x92 would then be negative and miss the range
        // test.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

qsizetype firstUndefined(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] == 0)
            return i;
    }
    return -1;
}

static QString nearestOne(char32_t u)
{
    // Decompose (NFD) and keep the base letters that the code page holds: "ă" -> "a", "ș" -> "s".
    const QString s = QString::fromUcs4(&u, 1);
    // The KD form also splits compatibility characters, so one character can become several:
    // U+FB01 gives "fi".
    const QString d = s.normalized(QString::NormalizationForm_KD);
    QString kept;
    for (QChar ch : d) {
        if (ch.category() == QChar::Mark_NonSpacing || ch.category() == QChar::Mark_Enclosing)
            continue;
        if (byteFor(ch.unicode()) < 0)
            return {};
        kept.append(ch);
    }
    if (!kept.isEmpty())
        return kept;
    switch (u) {
    case 0x2212: return QStringLiteral("-");   // minus sign
    case 0x2010: case 0x2011: case 0x2012: return QStringLiteral("-");
    case 0x2015: return QString(QChar(0x2014));
    case 0x201B: return QStringLiteral("'");
    case 0x201F: return QStringLiteral("\"");
    case 0x2032: return QStringLiteral("'");
    case 0x2033: return QStringLiteral("\"");
    case 0x00A0: return QStringLiteral(" ");
    default: return {};
    }
}

QString nearest(const QString& text, QString* refused)
{
    // (an empty text comes back empty, never null: a null would be stored as NULL)
    if (ownBytes(text))
        return text.isNull() ? QStringLiteral("") : text;
    QString out;
    out.reserve(text.size());
    // Works on whole code points, so a character stored as a surrogate pair is looked up and
    // listed as one.
    for (char32_t u : text.toUcs4()) {
        if (byteFor(u) >= 0) {
            out.append(QString::fromUcs4(&u, 1));
            continue;
        }
        const QString n = nearestOne(u);
        if (!n.isEmpty()) {
            out.append(n);
        } else {
            const QString ch = QString::fromUcs4(&u, 1);
            out.append(ch);
            if (refused && !refused->contains(ch))
                refused->append(ch);
        }
    }
    return out;
}

QByteArray encode(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    if (ownBytes(text))
        return text.isNull() ? QByteArray("") : text.toLatin1();
    QByteArray out;
    out.reserve(text.size());
    // Only the leftovers of nearest clear *ok: "ă" becomes 'a' with *ok still true, "≤" becomes
    // '?' with *ok false.
    for (char32_t u : nearest(text).toUcs4()) {
        const int b = byteFor(u);
        if (b >= 0) {
            out.append(char(b));
        } else {
            out.append('?');
            if (ok)
                *ok = false;
        }
    }
    return out;
}

// Stricter than encode's *ok: "ă" is not representable, although encode stores it as 'a' without
// complaint.
bool representable(const QString& text)
{
    if (ownBytes(text))
        return true;
    for (char32_t u : text.toUcs4())
        if (byteFor(u) < 0)
            return false;
    return true;
}

QString refusalMessage(const QString& text)
{
    if (ownBytes(text))
        return {};
    QString refused;
    nearest(text, &refused);
    if (refused.isEmpty())
        return {};
    return QStringLiteral("O TEXTO CONTÉM CARACTERES QUE NÃO PODEM SER GRAVADOS: %1").arg(refused);
}

} // namespace cp1252
