/*
 * Points Windows font family names at free replacements through Qt's substitution list. One static
 * table, keyed by lower-case name, feeds the lookup, and the installer sends a fixed list of names
 * through that lookup and registers each one whose result differs.
 */
#include "platform/core/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace Fonts {

static const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Tahoma")},
        {QStringLiteral("segoe ui light"), QStringLiteral("Open Sans Light")},
        {QStringLiteral("segoe ui semibold"), QStringLiteral("Open Sans Semibold")},
        {QStringLiteral("segoe ui"), QStringLiteral("Open Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    return t;
}

void installSubstitutions()
{
    // Wine's Tahoma is not on fontconfig's path; load it for this process.
    static bool loaded = false;
    // The flag keeps a second call from loading the font files again.
    if (!loaded) {
        loaded = true;
        for (const char* f : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (QFile::exists(QString::fromLatin1(f)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    }
    // These repeat the table's keys; a key added there but not here is resolved but not
    // substituted.
    static const char* names[] = {"Arial", "Tahoma", "Segoe UI Light", "Segoe UI Semibold",
                                  "Segoe UI", "MS Sans Serif", "Courier New", "Times New Roman"};
    for (const char* n : names) {
        const QString family = QString::fromLatin1(n);
        const QString target = resolve(family);
        // Tahoma maps to itself and needs no entry.
        if (target != family)
            QFont::insertSubstitution(family, target);
    }
}

QString resolve(const QString& family)
{
    // An unknown name comes back exactly as passed, spaces and case included.
    return table().value(family.trimmed().toLower(), family);
}

} // namespace Fonts
