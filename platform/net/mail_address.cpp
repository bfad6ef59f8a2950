#include "platform/net/mail_address.h"

namespace Net {

namespace {
constexpr int kMaxAddress = 254;

bool addressForbidden(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f || c.isSpace())
        return true;
    switch (u) {
    case u'<': case u'>': case u',': case u';': case u':': case u'"':
    case u'(': case u')': case u'[': case u']': case u'\\':
        return true;
    default:
        return false;
    }
}

bool dotAtom(QStringView s)
{
    return !s.isEmpty() && !s.startsWith(u'.') && !s.endsWith(u'.') && !s.contains(QStringLiteral(".."));
}
} // namespace

bool isMailAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > kMaxAddress || address.startsWith(u'-'))
        return false;
    for (QChar c : address)
        if (addressForbidden(c))
            return false;
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@'))
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (!dotAtom(local) || !dotAtom(domain))
        return false;
    for (QChar c : domain)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'.'))
            return false;
    return true;
}

bool isAddressPlaceholder(const QString& piece)
{
    for (QChar c : piece)
        if (c != u'.' && !c.isSpace())
            return false;
    return true;
}

AddressList parseAddressList(const QString& text)
{
    AddressList out;
    for (const QString& raw : text.split(u';')) {
        if (isAddressPlaceholder(raw))
            continue;
        // Only blanks around the address go; a CR or LF stays and makes it invalid.
        QString piece = raw;
        while (!piece.isEmpty() && (piece.front() == u' ' || piece.front() == u'\t'))
            piece.remove(0, 1);
        while (!piece.isEmpty() && (piece.back() == u' ' || piece.back() == u'\t'))
            piece.chop(1);
        const QString a = piece.toLower();
        if (!isMailAddress(a)) {
            if (out.invalid.isEmpty())
                out.invalid = piece;
            continue;
        }
        out.addresses << a;
    }
    return out;
}

QString withoutPlaceholders(const QString& text)
{
    QStringList kept;
    for (const QString& raw : text.split(u';'))
        if (!isAddressPlaceholder(raw))
            kept << raw.trimmed().toLower();
    return kept.join(u';');
}

QString visibleControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace Net
