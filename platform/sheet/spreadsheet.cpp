/*
 * Names workbook files, writes them under a fresh name in a temporary folder and opens them with
 * the desktop's program. Showing a workbook is writing it first and then opening the path that the
 * write returned, so a failed write never reaches the desktop.
 */
#include "platform/sheet/spreadsheet.h"

#include "platform/core/app_paths.h"
#include "platform/core/child_process.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sheet {

QString xlsxFileName(const QString& name)
{
    // Case is ignored in the test, but a name that already ends in .xlsx keeps its own spelling.
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return name;
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return name.chopped(4) + QStringLiteral(".xlsx");
    return name + QStringLiteral(".xlsx");
}

bool openWithDesktop(const QString& path, QString* why)
{
    return ChildProcess::openFileUrl(path, why);
}

QString shownWorkbooksDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("KalumetQuib/Planilhas"));
}

QString writeShownWorkbook(const XlsxWriter& workbook, const QString& baseName)
{
    const QString dir = shownWorkbooksDir();
    if (!AppPaths::ensureDir(dir))
        throw SheetError(SheetError::Kind::CannotWrite, dir);
    QString base = AppPaths::safeBaseName(baseName, QStringLiteral("planilha"));
    // The extension is dropped because the time stamp goes between the base name and ".xlsx";
    // otherwise it would end up in the middle of the name.
    if (base.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        base.chop(5);
    else if (base.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        base.chop(4);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // The name is taken by creating the file, so two programs showing a workbook of the same
    // name in the same second never write one file.
    QString path = QDir(dir).filePath(QStringLiteral("%1_%2.xlsx").arg(base, stamp));
    // NewOnly makes the open fail when the file exists. On success the temporary QFile closes at
    // once and leaves an empty file holding the name until save() writes it. The second attempt
    // ends in _2.
    for (int n = 2; !QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly); ++n) {
        // A failure with no file at that path is not a name clash, so trying further numbers would
        // not help.
        if (!QFileInfo::exists(path) || n > 1000)
            throw SheetError(SheetError::Kind::CannotWrite, path);
        path = QDir(dir).filePath(QStringLiteral("%1_%2_%3.xlsx").arg(base, stamp).arg(n));
    }
    workbook.save(path);
    return path;
}

QString showInSpreadsheet(const XlsxWriter& workbook, const QString& baseName)
{
    const QString path = writeShownWorkbook(workbook, baseName);
    if (QString why; !openWithDesktop(path, &why)) {
        // The reason goes only to the log; the exception carries just the path.
        qWarning("planilha %s não aberta: %s", qUtf8Printable(path), qUtf8Printable(why));
        throw SheetError(SheetError::Kind::CannotShow, path);
    }
    return path;
}

} // namespace sheet
