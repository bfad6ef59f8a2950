/*
 * Gathers cells in memory and turns them into a one-sheet workbook when it is saved. The setters
 * reduce text, numbers and dates to one cell record and pass it to put, which keeps each row
 * sorted by column with one cell per column. Saving walks those rows in order, remembers the
 * longest text per column for the optional auto fit, and keeps the first error until the book has
 * been closed. Only a finished scratch file is then copied to the target.
 */
#include "platform/sheet/xlsx_writer.h"

#include "platform/sheet/cell_text.h"
#include "platform/sheet/sheet_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace sheet {

namespace {
constexpr int kMaxRowsInFile = 1048576;
constexpr int kMaxColumnsInFile = 16384;
constexpr int kMaxCellText = 32767;   // what a cell can hold
constexpr double kMaxColumnWidth = 100;
} // namespace

// Negative positions are dropped silently. Rows grow on demand, so setting row 9 first creates ten
// rows, nine of them empty.
void XlsxWriter::put(int row, Cell cell)
{
    if (row < 0 || cell.column < 0)
        return;
    if (size_t(row) >= rows_.size())
        rows_.resize(size_t(row) + 1);
    auto& cells = rows_[size_t(row)];
    // Cells set from left to right are simply appended. With columns 0 and 2 present, setting 1
    // takes the binary search below and lands between them, while setting 2 again replaces the old
    // cell.
    if (cells.empty() || cells.back().column < cell.column) {
        cells.push_back(std::move(cell));
        return;
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), cell.column,
                               [](const Cell& c, int col) { return c.column < col; });
    if (it != cells.end() && it->column == cell.column)
        *it = std::move(cell);
    else
        cells.insert(it, std::move(cell));
}

void XlsxWriter::setText(int row, int column, const QString& text)
{
    // The cut counts UTF-16 units, the units of QString.
    put(row, {column, false, 0, text.left(kMaxCellText)});
}

void XlsxWriter::setNumber(int row, int column, double value, const QString& format)
{
    // NaN and infinities become an empty text cell, which still replaces a value set there
    // earlier.
    if (std::isfinite(value))
        put(row, {column, true, value, format});
    else
        put(row, {column, false, 0, {}});
}

// The serial is a count of days from a fixed base: 2024-03-17 becomes 45368. It is stored as a
// plain number, and only the format makes it read as a date.
void XlsxWriter::setDate(int row, int column, const QDate& date, const QString& format)
{
    // day 1 is 1900-01-01 counting the spreadsheet's 29 February 1900
    if (date.isValid())
        setNumber(row, column, double(QDate(1899, 12, 30).daysTo(date)), format);
}

void XlsxWriter::save(const QString& path) const
{
    using Kind = SheetError::Kind;
    // The size is the highest row set plus one, so empty rows in between count too.
    if (rows_.size() > size_t(kMaxRowsInFile))
        throw SheetError(Kind::CannotWrite, path, QStringLiteral("linhas demais"));
    // libxlsxwriter writes a file by name: it goes to a scratch file first and reaches the
    // target through QSaveFile, so a failure leaves an existing file as it was.
    QTemporaryFile scratch(QDir::temp().filePath(QStringLiteral("kq-planilha-XXXXXX.xlsx")));
    if (!scratch.open())
        throw SheetError(Kind::CannotWrite, path, scratch.errorString());
    // Closing releases the handle but keeps the file and its name, which the library needs; the
    // file goes away when scratch is destroyed.
    scratch.close();

    lxw_workbook_options options{};
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(scratch.fileName()).constData(), &options);
    if (!book)
        throw SheetError(Kind::CannotWrite, path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Plan1");

    lxw_error error = LXW_NO_ERROR;
    std::map<int, int> widths;   // column -> longest line
    // Cells with the same format code share one format object, created the first time the code is
    // met.
    std::map<QString, lxw_format*> formats;   // owned by the book
    for (size_t r = 0; r < rows_.size() && error == LXW_NO_ERROR; ++r) {
        for (const Cell& c : rows_[r]) {
            // The break leaves only this row; the condition of the outer loop then stops the rest.
            if (c.column >= kMaxColumnsInFile) {
                error = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
                break;
            }
            int length = 0;
            if (c.isNumber) {
                lxw_format* format = nullptr;
                if (!c.text.isEmpty()) {
                    lxw_format*& f = formats[c.text];
                    if (!f) {
                        f = workbook_add_format(book);
                        format_set_num_format(f, c.text.toUtf8().constData());
                    }
                    format = f;
                }
                error = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c.column), c.number,
                                               format);
                // a format adds separators and decimals the plain text lacks
                length = int(cell_text::number(c.number).size()) + (format ? 4 : 0);
            } else if (!c.text.isEmpty()) {
                error = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c.column),
                                               c.text.toUtf8().constData(), nullptr);
                // A cell is as wide as its longest line: "ab\nabcd" counts 4.
                for (const QString& line : c.text.split(u'\n'))
                    length = std::max(length, int(line.size()));
            }
            if (error != LXW_NO_ERROR)
                break;
            int& w = widths[c.column];
            w = std::max(w, length);
        }
    }
    if (autoFit_ && error == LXW_NO_ERROR) {
        for (const auto& [column, length] : widths) {
            // Ten characters give a width of 13; ninety would give 101 and are held at 100.
            const double width = std::min(kMaxColumnWidth, length * 1.1 + 2);
            worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
        }
    }
    // This runs after a failed cell as well, since the book must be freed; its result counts only
    // if nothing failed before.
    const lxw_error closed = workbook_close(book);   // writes the file and frees the book
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        throw SheetError(Kind::CannotWrite, path, QString::fromUtf8(lxw_strerror(error)));

    QFile written(scratch.fileName());
    QSaveFile out(path);
    // The order matters: commit comes last and puts the new file in place, so a failed open, read
    // or short write stops before the target is touched.
    if (!written.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)
        || out.write(written.readAll()) != written.size() || !out.commit())
        throw SheetError(Kind::CannotWrite, path, out.errorString());
}

} // namespace sheet
