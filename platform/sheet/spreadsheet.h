#pragma once
#include <QString>

namespace sheet {

class XlsxWriter;

// Workbook names given as ".XLS" are written as ".xlsx" ("PEDIDO.XLS" -> "PEDIDO.xlsx");
// a name without either extension gets ".xlsx".
QString xlsxFileName(const QString& name);

// Opens a file with the desktop's program for its type; false when none took it. The
// program's start installs ChildProcess::installFileUrlHandler, so the opener it starts holds
// none of the program's open files and only its clean exit counts as opened (`why` says why
// not).
bool openWithDesktop(const QString& path, QString* why = nullptr);

// The folder of the workbooks shown to the user.
QString shownWorkbooksDir();

// Where a workbook is left open in the spreadsheet program: writes it to shownWorkbooksDir()
// under a new name made from baseName and the time, and opens it there. Returns the file.
// Throws SheetError: CannotWrite, or CannotShow when no program opened it (the file stays).
QString showInSpreadsheet(const XlsxWriter& workbook, const QString& baseName);
// The writing half of showInSpreadsheet, for a thread that must not open the desktop's
// program: the file written under its new name. Throws SheetError (CannotWrite).
QString writeShownWorkbook(const XlsxWriter& workbook, const QString& baseName);

} // namespace sheet
