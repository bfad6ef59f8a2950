/*
 * Adds the user's stored signature to a body or, when there is none, a three-line block with the
 * agency's name and phone.
 */
#include "mail/signature.h"

#include <QStringList>

namespace Mail {

QString appendSignature(const QString& body, const SignatureSource& s)
{
    if (s.hasRow)
        return body + QStringLiteral("\r\n") + s.signature;
    QString normal = body;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = normal.isEmpty() ? QStringList() : normal.split(QLatin1Char('\n'));
    int lastNonEmpty = -1;
    // Lines from the twelfth on are not looked at. For "Oi", "", "Tchau", "" the last filled line
    // is 2, so the block takes positions 3 to 5.
    for (int i = 0; i < 11 && i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            lastNonEmpty = i;
    const QStringList block{QStringLiteral(" "), QStringLiteral(" ") + s.agencyName,
                            s.agencyPhone.isNull() ? QStringLiteral(" ") : QStringLiteral(" ") + s.agencyPhone};
    for (int k = 0; k < block.size(); ++k)
        lines.insert(lastNonEmpty + 1 + k, block[k]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace Mail
