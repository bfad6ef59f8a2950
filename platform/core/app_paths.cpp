/*
 * Finds the program's folders and turns paths written for Windows into ones this machine can open.
 * root() picks the base and underRoot() hangs relative paths on it; toNative() maps known Windows
 * prefixes onto the root or the home folder. These lookups end in findIgnoringCase(), which reads
 * the disk, so a result can change once a file or folder is created. The name-cleaning functions
 * work on text alone, and only ensureDir() creates anything.
 */
#include "platform/core/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace AppPaths {

QString homeDir()
{
    return QDir::homePath();
}

QString userName()
{
    QString n = qEnvironmentVariable("USER");
    if (n.isEmpty())
        n = qEnvironmentVariable("USERNAME");
    // With neither variable set, the last component of the home folder stands in: "/home/loja"
    // gives "loja".
    if (n.isEmpty())
        n = QFileInfo(QDir::homePath()).fileName();
    return n;
}

QString root()
{
    const QString env = qEnvironmentVariable("KALUMETQUIB_ROOT");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
#ifdef Q_OS_WIN
    return QStringLiteral("C:/RepQuib");
#else
    return QDir::cleanPath(homeDir() + QStringLiteral("/RepQuib"));
#endif
}

QString findIgnoringCase(const QString& path)
{
    // An exact match is returned as given, without cleaning, and wins over a sibling that differs
    // only in case.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    const QStringList parts = clean.split(u'/', Qt::KeepEmptyParts);
    QString cur = clean.startsWith(u'/') ? QStringLiteral("/") : QString();
    // Splitting "/a/B" gives "", "a", "B"; the empty part is the root already held in `cur`, so
    // the walk starts at 1.
    int i = clean.startsWith(u'/') ? 1 : 0;
    for (; i < parts.size(); ++i) {
        const QString& p = parts[i];
        const QString cand = cur.isEmpty() ? p : (cur.endsWith(u'/') ? cur + p : cur + u'/' + p);
        if (QFileInfo::exists(cand)) {
            cur = cand;
            continue;
        }
        QDir d(cur.isEmpty() ? QStringLiteral(".") : cur);
        QString found;
        if (d.exists()) {
            const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries)
                if (e.compare(p, Qt::CaseInsensitive) == 0) { found = e; break; }
        }
        // With only "/r/Email" on disk, "/r/EMAIL/novo/x.txt" becomes "/r/Email/novo/x.txt": the
        // part that exists takes its real spelling, the rest keeps the caller's.
        if (found.isEmpty()) {
            // Nothing further exists: keep the rest as given.
            QStringList rest = parts.mid(i);
            return cur.isEmpty() ? rest.join(u'/')
                                 : (cur.endsWith(u'/') ? cur : cur + u'/') + rest.join(u'/');
        }
        cur = cur.isEmpty() ? found : (cur.endsWith(u'/') ? cur + found : cur + u'/' + found);
    }
    return cur;
}

QString underRoot(const QString& relative)
{
    QString r = relative;
    r.replace(u'\\', u'/');
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    return findIgnoringCase(r.isEmpty() ? root() : root() + u'/' + r);
}

QString emailDir() { return underRoot(QStringLiteral("Email")); }
QString ftpDir() { return underRoot(QStringLiteral("Ftp")); }
QString ftpReceivedDir() { return underRoot(QStringLiteral("Ftp/CopiaRecebidos")); }
QString xmlBackupDir() { return underRoot(QStringLiteral("CopiaPedidoXml")); }
QString firebirdDir() { return underRoot(QStringLiteral("DadosFB")); }
QString sqliteDir() { return underRoot(QStringLiteral("DadosSQLite")); }

bool isServerPath(const QString& path)
{
    // "host:path" or "host/port:path"; "C:\..." and "C:/..." are drive letters.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9_.\\-]+)(/[0-9]+)?:(.+)$"));
    const auto m = re.match(path);
    if (!m.hasMatch())
        return false;
    // One letter without a port is a drive, so "C:/x" is local, while "db:/x" and "c/3050:/x" name
    // servers.
    if (m.captured(1).size() == 1 && m.captured(2).isEmpty())
        return false;
    return true;
}

QString toNative(const QString& path)
{
    QString p = path.trimmed();
    // Tested before the backslashes are changed, so a server path keeps its own separators; only
    // the outer blanks are gone.
    if (p.isEmpty() || isServerPath(p))
        return p;
    QString s = p;
    s.replace(u'\\', u'/');
    static const QRegularExpression repquib(QStringLiteral("^[Cc]:/+RepQuib(/|$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression users(QStringLiteral("^[Cc]:/+Users/+([^/]+)(/|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The pattern needs a slash or the end after the name, so "C:\RepQuib2\a" does not match.
    // "C:\RepQuib\Ftp\a.txt" leaves "Ftp/a.txt" for underRoot().
    auto m = repquib.match(s);
    if (m.hasMatch())
        return underRoot(s.mid(m.capturedLength()));
    m = users.match(s);
    // The user named in the path is dropped in favour of the current one:
    // "C:\Users\loja\Docs\a.txt" becomes Docs/a.txt under this home folder.
    if (m.hasMatch())
        return findIgnoringCase(QDir::cleanPath(homeDir() + u'/' + s.mid(m.capturedLength())));
#ifndef Q_OS_WIN
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
    // "D:/dados/x" becomes "/dados/x". Paths on C: that matched neither pattern above are treated
    // the same way.
    if (drive.match(s).hasMatch())
        s = s.mid(2); // another drive: take the path on this machine's root
#endif
    return findIgnoringCase(QDir::cleanPath(s));
}

QString safeBaseName(const QString& name, const QString& fallback)
{
    QString s;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            s.append(u'_');
        else
            s.append(c);
    }
    s = s.trimmed();
    // Without leading dots, ".." ends up empty and takes the fallback, and "../a:b.txt", by now
    // ".._a_b.txt", becomes "_a_b.txt". Trailing dots and blanks go because Windows drops them
    // from names.
    while (s.startsWith(u'.'))
        s.remove(0, 1);
    while (s.endsWith(u'.') || s.endsWith(u' '))
        s.chop(1);
    if (s.isEmpty())
        return fallback;
    return s;
}

QString safeChild(const QString& dir, const QString& name)
{
    // The name has lost its separators before cleanPath() sees it, so it counts as one component
    // and cannot climb out of `dir`.
    return QDir::cleanPath(dir + u'/' + safeBaseName(name));
}

bool ensureDir(const QString& path)
{
    // mkpath() also returns true when the folder already exists, so callers need not test first.
    return QDir().mkpath(path);
}

} // namespace AppPaths
