#pragma once
// What the invoicing windows' sheet runs share: reading a mapped cell, the map table made when
// missing, the checks before a run starts, and the workbook of the rows a run refused.
#include "platform/sheet/sheet_grid.h"
#include "registries/excel_import_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace SheetRun {

// A field of a grid row (from 0): "." when the map has no row for the field, "0" when its
// column is not given, otherwise the cell's text (empty for an empty cell).
QString cell(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int field, int gridRow);

// The map table is made from the catalogue when it cannot be read, then its missing rows are
// added. Throws DbError.
void ensureMap(ExcelColumnMap& map);

struct Start {
    bool ok = false;
    int firstRow = 0;  // the grid row of the first data row
    QString message;   // why the run does not start
};
// The first data row as typed (a sheet row from 1); nullopt when it is no whole number.
std::optional<int> firstSheetRow(const QString& inicio);
// The first data row typed must be a whole number, and field 1 must give a text there.
Start start(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const QString& inicio);

QString firstRowMessage();
QString noTableMessage();
QString doneMessage();

struct Walk {
    bool ran = false;
    QString stoppedAt; // why it did not start
    int rows = 0;
    bool cancelled = false;
};
// A run's rows: the start checked (its refusal said), `row` for each grid row from the first
// data row to the grid's last, `cancelled` asked after each (true ends the run after that row),
// then the done message.
Walk walk(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const QString& inicio,
          const std::function<void(int gridRow)>& row, const std::function<bool()>& cancelled);

} // namespace SheetRun

// The workbook of the rows a run refused: the title in A1, the second row empty, one line per
// refused row from the third on.
class FailureBook {
public:
    FailureBook(QString title, QString fileName) : title_(std::move(title)), fileName_(std::move(fileName)) {}

    const QString& title() const { return title_; }
    void add(const QStringList& cells) { lines_.append(cells); }
    const QList<QStringList>& lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    void clear() { lines_.clear(); }

    // Writes the workbook, its columns fitted, and opens it with the desktop's program; returns
    // the file (also when no program opened it). Throws sheet::SheetError when it cannot be
    // written.
    QString show() const;
    // show() after a run: a workbook that cannot be written is said, and the file is empty.
    QString showAfterRun() const;

private:
    QString title_, fileName_;
    QList<QStringList> lines_;
};
