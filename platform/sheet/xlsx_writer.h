#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace sheet {

// A one-sheet .xlsx workbook built in memory and written by libxlsxwriter. Rows and columns
// count from 0, as in SheetGrid; a cell set twice keeps the last value.
class XlsxWriter {
public:
    void setText(int row, int column, const QString& text);
    // `format` is a number format code ("#,##0.00"); empty shows the number as it is.
    void setNumber(int row, int column, double value, const QString& format = {});
    // A date cell (the spreadsheet's day serial) shown in the date `format` ("dd mm yyyy"); an
    // invalid date leaves the cell empty.
    void setDate(int row, int column, const QDate& date, const QString& format);
    // Widen every column to its longest text when the file is written.
    void autoFitColumns() { autoFit_ = true; }

    // Writes the file, replacing one that exists; throws SheetError (CannotWrite) and leaves
    // no half-written file behind.
    void save(const QString& path) const;

private:
    struct Cell {
        int column;
        bool isNumber;
        double number;
        QString text;   // the format code of a number
    };
    void put(int row, Cell cell);

    std::vector<std::vector<Cell>> rows_;
    bool autoFit_ = false;
};

} // namespace sheet
