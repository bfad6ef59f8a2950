#pragma once
#include "data/dm_tab.h"
#include "platform/sheet/sheet_grid.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

// Reads a workbook on a worker thread while `busy` is disabled (the reader touches no widget
// and no database). The error text is the reader's own message; empty when it was read.
sheet::SheetGrid readWorkbookAside(const QString& path, QWidget* busy, QString* error);

// The column map of one Excel import (`ExcelColumnMap`): one row per field the import can
// read, with its label and the sheet column (1 = A) the user typed for it. Every import of the
// system keeps such a table; the imports differ only in their fields and in what a row becomes.
class ExcelColumnMap {
public:
    struct Field {
        int number;    // 1, 2, 3 ...
        QString label; // shown to the user
    };
    struct Definition {
        QString table;                           // "IMPCON"
        DbId db = DbId::Main;
        QString keyColumn = QStringLiteral("CODIGO"); // or "CAMPO"
        QList<Field> fields;
        // Maps kept per record of another table (one per represented company): the column
        // and its value; empty for a single map.
        QString scopeColumn;
        QVariant scopeValue;
    };

    ExcelColumnMap(TDMTab& dm, Definition definition);

    const Definition& definition() const { return d_; }
    QSqlDatabase database() const;

    // Whether the map's table is there already or made from the catalogue when it cannot be read.
    enum class Table { Given, MadeWhenMissing };
    // Adds the rows that are missing (with no column) and reads the map. Columns already
    // typed are never changed. Throws DbError.
    void EnsureImportMap(Table table = Table::Given);
    // Reads the map again. Throws DbError.
    void load();
    // Deletes every row of the map's table (every scope's). Throws DbError.
    void deleteAll();

    struct Row {
        int number = 0;
        QString label;
        std::optional<int> column; // empty while not given (or not a number)
    };
    const QList<Row>& rows() const { return rows_; }
    bool hasField(int number) const;
    std::optional<int> columnOf(int number) const;
    // Stores the sheet column of a field (none: column left empty). Throws DbError.
    void setColumn(int number, std::optional<int> column);

    // The text of a field in one grid row (counted from 0): the cell of the field's column;
    // an empty text for a column outside the sheet; `unmapped` when the map has no row for
    // the field or its column is empty.
    QString ReadMappedCell(const sheet::SheetGrid& grid, int number, int gridRow,
                           const QString& unmapped = QStringLiteral(".")) const;

private:
    QString scopeWhere(const QString& prefix) const;
    const Row* rowOf(int number) const;
    TDMTab& dm_;
    Definition d_;
    QList<Row> rows_;
};

// A sheet row that cannot become a record: the import stops there and stores nothing.
class ImportRowError : public std::runtime_error {
public:
    ImportRowError(int sheetRow, const QString& reason);
    int sheetRow() const { return sheetRow_; }
    const QString& reason() const { return reason_; }
    // "LINHA 7 DA PLANILHA: ..." and that nothing was imported.
    const QString& message() const { return message_; }

private:
    int sheetRow_;
    QString reason_, message_;
};

// The import run shared by every Excel import: each grid row from the first data row to the
// last becomes one record, all inside one transaction, so a bad row leaves nothing stored
// and running the import again after mending the sheet never stores a row twice. Rows at the
// end whose mapped cells are all empty end the import; an empty row with data after it is a
// bad row, unless the import takes it as a row like any other (`emptyRowsStored`).
class ExcelImportRun {
public:
    // The texts of a row's fields by field number (1 = values[0]).
    using StoreRow = std::function<void(QSqlDatabase& db, const QStringList& values, int sheetRow)>;
    using Progress = std::function<void(int sheetRow, const QStringList& values)>;

    ExcelImportRun(const ExcelColumnMap& map, const sheet::SheetGrid& grid);

    // The mark read for an unmapped field ("." by default).
    QString unmapped = QStringLiteral(".");
    // Called before each row is stored (the window shows it and processes its events).
    Progress progress;
    // An empty row between rows with data goes to the store like any row (which reports and
    // skips it) instead of stopping the import.
    bool emptyRowsStored = false;

    // The grid rows (from 0) that hold data from the first data row (a sheet row number, 1 =
    // first) on, trailing empty rows left out.
    int lastDataRow(int firstSheetRow) const;
    QStringList rowValues(int gridRow) const;

    // Stores the rows through `store` in one transaction on `db`; returns the rows stored.
    // Throws ImportRowError for a bad row (a DbError of a row's statement becomes one) and
    // DbError when the transaction cannot start or commit; nothing is stored then.
    int run(QSqlDatabase db, int firstSheetRow, const StoreRow& store);

    // How a whole import ended (runAll).
    struct Result {
        enum class End { Imported, BadRow, Failed } end = End::Imported;
        int stored = 0;   // rows stored
        int sheetRow = 0; // the bad row
        QString message;  // the bad row's, or the failure's with "NENHUM REGISTRO FOI IMPORTADO."
    };
    // run(), started again (after `restart`, which forgets the codes taken) while the codes
    // clash with another workstation's, at most 50 times; a bad row or a failure ends it.
    Result runAll(QSqlDatabase db, int firstSheetRow, const std::function<void()>& restart, const StoreRow& store);

private:
    bool rowEmpty(int gridRow) const;
    const ExcelColumnMap& map_;
    const sheet::SheetGrid& grid_;
};

// A text as the engine compares it with a stored one (the imports' duplicate checks): trailing
// blanks do not count.
QString importCompared(const QString& text);

// The first data row an import's "Inicio" field holds; when it holds no whole number the
// import's result says so (FirstRowNotANumber, with `message`) and there is none.
template <class ImportResult>
std::optional<int> takeFirstRow(const QString& inicio, ImportResult& res, const QString& message)
{
    bool ok = false;
    const int first = inicio.trimmed().toInt(&ok);
    if (ok)
        return first;
    res.outcome = decltype(res.outcome)::FirstRowNotANumber;
    res.message = message;
    return std::nullopt;
}

// An import's own result (an `outcome` with Imported, BadRow and Failed, `sheetRow`, `message`)
// from how its run ended; `done` is its message for a finished import.
template <class ImportResult>
void takeRunResult(const ExcelImportRun::Result& r, ImportResult& res, const QString& done)
{
    using End = ExcelImportRun::Result::End;
    using Outcome = decltype(res.outcome);
    res.sheetRow = r.sheetRow;
    res.outcome = r.end == End::Imported ? Outcome::Imported : r.end == End::BadRow ? Outcome::BadRow : Outcome::Failed;
    res.message = r.end == End::Imported ? done : r.message;
}
