/*
 * Builds the paths of the order folder and recognises packages by name alone, without opening
 * them.
 */
#include "exchange/cloud_order_folder.h"

#include "data/session.h"
#include "platform/core/app_paths.h"

#include <QDir>

namespace CloudOrderFolder {

QString path(const Session& s)
{
    // The parts are joined as they are: PastaDasNuvens must begin with its own backslash.
    return AppPaths::toNative(QStringLiteral("C:\\Users\\") + s.NomeUsuarioWindows + s.PastaDasNuvens + s.NAR
                              + QStringLiteral("\\PEDIDOS\\"));
}

QString ofCloudFolder(const QString& caminhoDasNuvens)
{
    // The path must already end in a separator, as "D:\Nuvem\" does to give "D:\Nuvem\PEDIDOS\".
    return AppPaths::toNative(caminhoDasNuvens + QStringLiteral("PEDIDOS\\"));
}

bool isPackageName(const QString& name)
{
    return name.endsWith(QLatin1String(".rar"), Qt::CaseSensitive);
}

QString partialName(const QString& packageName)
{
    return packageName + QStringLiteral(".parcial");
}

bool holdsPackage(const QString& folder)
{
    // QDir takes an empty path as the current directory, which would then be searched.
    if (folder.isEmpty())
        return false;
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& n : names)
        if (isPackageName(n))
            return true;
    return false;
}

} // namespace CloudOrderFolder
