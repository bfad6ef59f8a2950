/*
 * Finds the screen settings file among several desktop folders, creates it with a default line
 * when it is missing, and reads three values from fixed positions of its last filled line.
 */
#include "app/screen_settings.h"

#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The order matters: locate() keeps the last path that exists, so later entries win over earlier
// ones.
QStringList ScreenSettings::candidates(const QString& user)
{
    const QString u = QStringLiteral("C:\\Users\\") + user;
    return {
        QStringLiteral("C:\\Users\\Desktop\\ConfQuib\\ArqVideo.txt"),
        u + QStringLiteral("\\OneDrive\\Área de Trabalho\\ConfQuib\\ArqVideo.txt"),
        u + QStringLiteral("\\OneDrive\\Desktop\\ConfQuib\\ArqVideo.txt"),
        u + QStringLiteral("\\Área de Trabalho\\ConfQuib\\ArqVideo.txt"),
        u + QStringLiteral("\\Desktop\\ConfQuib\\ArqVideo.txt"),
    };
}

QString ScreenSettings::locate(const QString& user, const QString& currentDir)
{
    QString chosen;
    const QStringList c = candidates(user);
    for (int i = 0; i < c.size(); ++i) {
        // The fixed first candidate has no user folder: it stands for a shared desktop.
        const QString native = i == 0
            ? AppPaths::findIgnoringCase(AppPaths::homeDir() + QStringLiteral("/../Desktop/ConfQuib/ArqVideo.txt"))
            : AppPaths::toNative(c.at(i));
        if (QFileInfo::exists(native))
            chosen = native;
    }
    // With no candidate present, the file in the current directory is used; load() creates it
    // there if needed.
    if (chosen.isEmpty())
        chosen = AppPaths::findIgnoringCase(QDir::cleanPath(currentDir + QStringLiteral("/ArqVideo.txt")));
    return chosen;
}

// Accepts digits only, so "-5" fails. On failure *out is left as it was.
static bool wholeNumber(const QString& s, int* out)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    *out = t.toInt();
    return true;
}

// Example: "45 N 120" gives PerVid 0.45 from the first two characters, TelExp 0 from the N at
// index 3, and PanRed 120 from index 5. A short line gives TelExp 1 and PanRed 0.
ScreenSettings ScreenSettings::parse(const QString& content)
{
    ScreenSettings s;
    QStringList lines = content.split(u'\n');
    QString last;
    for (QString l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        if (!l.isEmpty())
            last = l;
    }
    int pct = 30;
    if (!wholeNumber(last.left(2), &pct))
        pct = 30;
    s.PerVid = Money::fromInt(pct).dividedBy(Money::fromInt(100), Money::Rounding::HalfAwayFromZero);
    s.TelExp = (last.size() >= 4 && last.at(3) == u'N') ? 0 : 1;
    int extra = 0;
    s.PanRed = wholeNumber(last.mid(5, 3), &extra) ? extra : 0;
    return s;
}

ScreenSettings ScreenSettings::load(const QString& user, const QString& currentDir)
{
    const QString path = locate(user, currentDir);
    QFile f(path);
    if (!f.exists()) {
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QByteArray(kDefaultLine) + "\r\n");
            f.close();
        }
    }
    // The default line stands in when the file can be neither created nor read, so parse() always
    // has a line to work on.
    QString content = QString::fromLatin1(kDefaultLine);
    if (f.open(QIODevice::ReadOnly))
        content = cp1252::decode(f.readAll());
    ScreenSettings s = parse(content);
    s.file = path;
    return s;
}
