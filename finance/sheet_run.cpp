/*
 * Runs a mapped sheet row by row and collects the rows it refuses. walk() checks the typed first
 * row through start(), then calls the caller's function for each grid row. Rows typed by the user
 * count from 1 and grid rows from 0; start() is where one becomes the other. Refused rows go into
 * a FailureBook, which is shown as a workbook afterwards.
 */
#include "finance/sheet_run.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/messages.h"

namespace SheetRun {

QString cell(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int field, int gridRow)
{
    if (!map.hasField(field))
        return QStringLiteral(".");
    if (!map.columnOf(field))
        return QStringLiteral("0");
    return map.ReadMappedCell(grid, field, gridRow);
}

void ensureMap(ExcelColumnMap& map) { map.EnsureImportMap(ExcelColumnMap::Table::MadeWhenMissing); }

std::optional<int> firstSheetRow(const QString& inicio)
{
    bool ok = false;
    const int first = inicio.trimmed().toInt(&ok);
    // Spaces around the number are accepted, but "", "0" and "2.5" all give nullopt.
    if (!ok || first < 1)
        return std::nullopt;
    return first;
}

Start start(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const QString& inicio)
{
    Start s;
    const std::optional<int> first = firstSheetRow(inicio);
    if (!first) {
        s.message = firstRowMessage();
        return s;
    }
    if (cell(map, grid, 1, *first - 1).isEmpty()) {
        s.message = noTableMessage();
        return s;
    }
    s.ok = true;
    // Sheet row 2 as typed becomes grid row 1.
    s.firstRow = *first - 1;
    return s;
}

QString firstRowMessage()
{
    return QStringLiteral("POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO CLIENTE NA PLANILLHA DO EXCEL");
}

QString noTableMessage()
{
    return QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO CLIENTE ESTÁ ERRADO");
}

QString doneMessage() { return QStringLiteral("Processao Efetivado"); }

Walk walk(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const QString& inicio,
          const std::function<void(int gridRow)>& row, const std::function<bool()>& cancelled)
{
    Walk w;
    const Start s = start(map, grid, inicio);
    if (!s.ok) {
        w.stoppedAt = s.message;
        ShowMessageForm(s.message);
        return w;
    }
    w.ran = true;
    // With 2 typed and 10 grid rows, grid rows 1 to 9 are walked and w.rows ends at 9.
    for (int r = s.firstRow; r < grid.rowCount(); ++r) {
        row(r);
        ++w.rows;
        // Asked only after the row is finished and counted, so a cancel never leaves a row half
        // done. The function may be empty, for runs that cannot be cancelled.
        if (cancelled && cancelled()) {
            w.cancelled = true;
            break;
        }
    }
    // Said after a cancelled run too; callers tell the two apart by w.cancelled.
    ShowMessageForm(doneMessage());
    return w;
}

} // namespace SheetRun

QString FailureBook::show() const
{
    sheet::XlsxWriter book;
    book.setText(0, 0, title_);
    for (int i = 0; i < lines_.size(); ++i)
        for (int c = 0; c < lines_[i].size(); ++c)
            book.setText(i + 2, c, lines_[i][c]);
    // Comes after all the texts, since the widths depend on them.
    book.autoFitColumns();
    try {
        return sheet::showInSpreadsheet(book, fileName_);
    } catch (const sheet::SheetError& e) {
        // The file exists in this case and only opening it failed, so its path is still returned;
        // every other kind goes on to the caller.
        if (e.kind() == sheet::SheetError::Kind::CannotShow)
            return e.path();
        throw;
    }
}

QString FailureBook::showAfterRun() const
{
    try {
        return show();
    } catch (const sheet::SheetError& e) {
        ShowMessageForm(e.message());
        return {};
    }
}
