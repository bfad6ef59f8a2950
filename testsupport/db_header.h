#pragma once
// What the engine's statistics tool says of a closed database file's header.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kqtest {

// The header's attributes ("force write" when the engine writes through to the disk); a text
// starting "fbstat failed" when the tool could not read the file.
inline QString headerAttributes(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("fbstat"), {QStringLiteral("-h"), file});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("fbstat failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n'))
        if (line.trimmed().startsWith(QLatin1String("Attributes")))
            return line.trimmed().mid(10).trimmed();
    return {};
}

} // namespace kqtest
