#pragma once
#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <vector>

namespace sheet {

// The first worksheet of a workbook as texts, from A1 to the last cell that holds a value.
// Rows and columns count from 0: cell(0, 0) is A1, cell(r, c) is sheet row r + 1, column c + 1.
// Sparse, so a sheet with a lone cell far to the right costs one cell, not a whole row.
class SheetGrid {
public:
    // Number of rows and columns up to the last cell with a value (0 for an empty sheet).
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }
    bool isEmpty() const { return rows_.empty(); }

    // The text of a cell; empty for an empty cell and for any cell outside the grid.
    QString cell(int row, int column) const;
    // A whole row padded to columnCount() texts.
    QStringList row(int row) const;

    // Sets a cell; an empty text leaves the grid as it was, so empty cells never widen it.
    // `boolean`: the workbook held a logical value there, which the text shows as "1" or "0".
    void set(int row, int column, const QString& text, bool boolean = false);
    // True when the cell holds a logical value rather than the number its text reads as.
    bool isBoolean(int row, int column) const;

    // rowCount() x columnCount(): the cells a caller walking the grid visits.
    quint64 area() const;

private:
    struct Cell {
        int column;
        bool boolean;
        QString text;
    };
    const Cell* find(int row, int column) const;
    // Cells in column order, unless a file gave them out of order: then they stay as they
    // came (the later of two for one column wins), so no forged order costs more than a scan.
    struct Row {
        std::vector<Cell> cells;
        bool ordered = true;
    };
    std::vector<Row> rows_;
    int columns_ = 0;
};

} // namespace sheet
