#include "data/arq_dir.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<ArqDir> ArqDir::read(const QString& file)
{
    const QString path = AppPaths::findIgnoringCase(file);
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    ArqDir a;
    const QString text = cp1252::decode(f.readAll());
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        a.lines.append(l);
        if (a.lines.size() == 7)
            break;
    }
    return a;
}

QString ArqDir::defaultFile()
{
    return QDir::currentPath() + QStringLiteral("/ArqDir.txt");
}

QString ArqDir::rootCopy()
{
    return AppPaths::underRoot(QStringLiteral("ArqDir.txt"));
}

QString ArqDir::databasePath(int n) const
{
    return AppPaths::toNative(line(n).trimmed());
}

static QString folderOf(const QString& path)
{
    // The folder with a trailing separator. Server paths keep their "host:" part.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (cut < 0)
        return {};
    return path.left(cut + 1);
}

void ArqDir::applyTo(Session& s) const
{
    if (has(1))
        s.GuardaCaminho = folderOf(databasePath(1));
    if (has(2)) {
        s.CaminhoTrans = databasePath(2);
        s.GuardaCaminhoTrans = folderOf(s.CaminhoTrans);
    }
    if (has(3))
        s.GuardaCaminhoLocal = folderOf(databasePath(3));
    if (has(4))
        s.NomeUsuarioWindows = line(4);
    else if (s.NomeUsuarioWindows.isEmpty())
        s.NomeUsuarioWindows = AppPaths::userName();
    if (has(5))
        s.PastaDasNuvens = line(5);
    if (has(6))
        s.NAR = line(6).isEmpty() ? QStringLiteral("AtualizacaoRemotaQuib") : line(6);
    else
        s.NAR.clear();
    if (has(7))
        s.GuardaCaminhoImaCli = line(7).isEmpty() ? QStringLiteral("C:\\RepQuib") : line(7);
}

void ArqDir::applyTo(TDMTab& dm) const
{
    if (has(1)) dm.setDatabase(DbId::Main, databasePath(1));
    if (has(2)) dm.setDatabase(DbId::Trans, databasePath(2));
    if (has(3)) dm.setDatabase(DbId::Local, databasePath(3));
}

bool ArqDir::write(const QString& file, const QStringList& lines)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray out;
    for (const auto& l : lines)
        out += cp1252::encode(l) + "\r\n";
    return f.write(out) == out.size() && f.flush();
}
