/*
 * Asks for a folder through a replaceable dialog and returns it ending in one native separator.
 */
#include "orders/windows/choose_folder_path.h"

#include <QDir>
#include <QFileDialog>

QString folderPathWithSeparator(const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    QString p = QDir::toNativeSeparators(chosen);
    const QChar sep = QDir::separator();
    // Keeps the last character, so a bare root "/" survives and is returned as it is; "/a//"
    // becomes "/a" and then "/a/".
    while (p.size() > 1 && p.endsWith(sep))
        p.chop(1);
    if (p == sep)
        return p;
    return p + sep;
}

std::function<QString(QWidget*, const QString&)>& folderDialog()
{
    static std::function<QString(QWidget*, const QString&)> dialog = [](QWidget* parent, const QString& caption) {
        return QFileDialog::getExistingDirectory(parent, caption);
    };
    return dialog;
}

QString ChooseFolderPath(QWidget* parent, const QString& caption)
{
    return folderPathWithSeparator(folderDialog()(parent, caption));
}
