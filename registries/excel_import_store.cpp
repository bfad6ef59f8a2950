/*
 * Keeps the table that ties import fields to sheet columns, with a copy of its rows in memory, and
 * turns sheet rows into records through a callback. EnsureImportMap or load must fill that copy
 * before cells are read, because the lookups go to memory alone. A run asks the map for each
 * field's text, hands the list to the callback inside one transaction and commits after the last
 * row. runAll wraps the run, turning row and database errors into a result and repeating on key
 * clashes.
 */
#include "registries/excel_import_store.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"

#include <QSqlQuery>

ExcelColumnMap::ExcelColumnMap(TDMTab& dm, Definition definition) : dm_(dm), d_(std::move(definition)) {}

QSqlDatabase ExcelColumnMap::database() const { return dm_.db(d_.db); }

// Gives the scope condition behind `prefix`, or nothing for a single map. A statement built with
// it needs :Escopo bound exactly when scopeColumn is set, so the callers test the same column
// before they insert the value.
QString ExcelColumnMap::scopeWhere(const QString& prefix) const
{
    return d_.scopeColumn.isEmpty() ? QString() : prefix + d_.scopeColumn + QStringLiteral(" = :Escopo");
}

void ExcelColumnMap::EnsureImportMap(Table table)
{
    QSqlDatabase db = database();
    if (table == Table::MadeWhenMissing) {
        try {
            // The probe's result is dropped; only whether it throws counts, so an existing table
            // without rows passes.
            Sql::exec(db, QStringLiteral("select first 1 %1 from %2").arg(d_.keyColumn, d_.table));
        } catch (const DbError&) {
            const TableDef* t = SchemaCatalogue::builtIn().table(d_.table, d_.db);
            if (!t)
                throw DbError(QStringLiteral("TABELA %1 FORA DO CATÁLOGO").arg(d_.table));
            Sql::exec(db, createTableSql(*t));
        }
    }
    // Each field is checked on its own, so a field added to the definition later gets its row
    // while the others keep their columns.
    for (const Field& f : d_.fields) {
        QVariantMap p{{QStringLiteral("Campo"), f.number}};
        if (!d_.scopeColumn.isEmpty())
            p.insert(QStringLiteral("Escopo"), d_.scopeValue);
        const int n = Sql::scalar(db,
                                  QStringLiteral("select count(*) from %1 where %2 = :Campo%3")
                                      .arg(d_.table, d_.keyColumn, scopeWhere(QStringLiteral(" and "))),
                                  p)
                          .toInt();
        if (n > 0)
            continue;
        QStringList cols{d_.keyColumn, QStringLiteral("DESCRICAO"), QStringLiteral("COLUNANOEXCEL")};
        QVariantMap v{{d_.keyColumn, f.number},
                      {QStringLiteral("DESCRICAO"), f.label},
                      {QStringLiteral("COLUNANOEXCEL"), QVariant(QMetaType(QMetaType::Int))}};
        if (!d_.scopeColumn.isEmpty()) {
            cols << d_.scopeColumn;
            v.insert(d_.scopeColumn, d_.scopeValue);
        }
        Sql::exec(db, Sql::insertSql(d_.table, cols), v);
    }
    load();
}

// The copy in memory is left as it was: rows() and the lookups still show the deleted rows until
// load or EnsureImportMap runs.
void ExcelColumnMap::deleteAll()
{
    Sql::exec(database(), QStringLiteral("delete from %1").arg(d_.table));
}

void ExcelColumnMap::load()
{
    QVariantMap p;
    if (!d_.scopeColumn.isEmpty())
        p.insert(QStringLiteral("Escopo"), d_.scopeValue);
    QSqlQuery q = Sql::exec(database(),
                            QStringLiteral("select %1, DESCRICAO, COLUNANOEXCEL from %2%3 order by %1")
                                .arg(d_.keyColumn, d_.table, scopeWhere(QStringLiteral(" where "))),
                            p);
    // Cleared only once the query has succeeded, so a DbError leaves the earlier rows usable.
    rows_.clear();
    while (q.next()) {
        Row r;
        r.number = q.value(0).toInt();
        r.label = q.value(1).toString();
        bool ok = false;
        const int c = q.value(2).toInt(&ok);
        // A null can convert to 0 with `ok` true, hence the separate test. The difference matters:
        // column 0 reads as an empty cell, no column as the unmapped mark.
        if (!q.value(2).isNull() && ok)
            r.column = c;
        rows_.append(r);
    }
}

// The pointer leads into rows_ and holds only until the next load. With numbers 1, 2, 4, field 4
// fails the quick check (position 4 of 3 rows) and is found by the scan.
const ExcelColumnMap::Row* ExcelColumnMap::rowOf(int number) const
{
    // The map is read in field order, so a field's row is usually at its number; every row of
    // an import reads every field.
    if (number >= 1 && number <= rows_.size() && rows_.at(number - 1).number == number)
        return &rows_.at(number - 1);
    for (const Row& r : rows_)
        if (r.number == number)
            return &r;
    return nullptr;
}

bool ExcelColumnMap::hasField(int number) const { return rowOf(number) != nullptr; }

// Empty both for a missing row and for a row without a column; hasField tells the two apart.
std::optional<int> ExcelColumnMap::columnOf(int number) const
{
    const Row* r = rowOf(number);
    return r ? r->column : std::nullopt;
}

// The table is written first, so a failed update leaves memory unchanged. A number without a row
// changes nothing; no row is added here.
void ExcelColumnMap::setColumn(int number, std::optional<int> column)
{
    QVariantMap p{{QStringLiteral("Campo"), number},
                  {QStringLiteral("Coluna"), column ? QVariant(*column) : QVariant(QMetaType(QMetaType::Int))}};
    if (!d_.scopeColumn.isEmpty())
        p.insert(QStringLiteral("Escopo"), d_.scopeValue);
    Sql::exec(database(),
              QStringLiteral("update %1 set COLUNANOEXCEL = :Coluna where %2 = :Campo%3")
                  .arg(d_.table, d_.keyColumn, scopeWhere(QStringLiteral(" and "))),
              p);
    for (Row& r : rows_)
        if (r.number == number)
            r.column = column;
}

QString ExcelColumnMap::ReadMappedCell(const sheet::SheetGrid& grid, int number, int gridRow,
                                       const QString& unmapped) const
{
    // Columns count from 1 and grid rows from 0: column 3 with gridRow 6 reads grid.cell(6, 2),
    // which is C7 in the sheet.
    const Row* row = rowOf(number);
    if (!row || !row->column)
        return unmapped;
    const std::optional<int> column = row->column;
    // A column outside the sheet (also 0 or negative) reads as an empty cell.
    return *column < 1 ? QString() : grid.cell(gridRow, *column - 1);
}

// --- run -----------------------------------------------------------------------------------

namespace {
QString rowMessage(int sheetRow, const QString& reason)
{
    return QStringLiteral("LINHA %1 DA PLANILHA: %2\nNENHUM REGISTRO FOI IMPORTADO.").arg(sheetRow).arg(reason);
}

}

ImportRowError::ImportRowError(int sheetRow, const QString& reason)
    : std::runtime_error(rowMessage(sheetRow, reason).toStdString()), sheetRow_(sheetRow), reason_(reason),
      message_(rowMessage(sheetRow, reason))
{
}

ExcelImportRun::ExcelImportRun(const ExcelColumnMap& map, const sheet::SheetGrid& grid) : map_(map), grid_(grid) {}

// Values follow the order of the definition's fields, so field n is at values[n - 1] only while
// the fields are listed as 1, 2, 3 without gaps.
QStringList ExcelImportRun::rowValues(int gridRow) const
{
    QStringList out;
    for (const ExcelColumnMap::Field& f : map_.definition().fields)
        out << map_.ReadMappedCell(grid_, f.number, gridRow, unmapped);
    return out;
}

// Only mapped columns count, and blanks alone are no data. With no column mapped, every row is
// empty and a run with emptyRowsStored off stores nothing.
bool ExcelImportRun::rowEmpty(int gridRow) const
{
    for (const ExcelColumnMap::Row& r : map_.rows())
        if (r.column && *r.column >= 1 && !grid_.cell(gridRow, *r.column - 1).trimmed().isEmpty())
            return false;
    return true;
}

int ExcelImportRun::lastDataRow(int firstSheetRow) const
{
    // With 10 grid rows, firstSheetRow 3 and the last two rows empty, `last` goes from 9 to 7. If
    // all rows from the third on are empty it stops at 1, just below the first index, and the
    // caller's loop does not start.
    int last = grid_.rowCount() - 1;
    while (last >= firstSheetRow - 1 && last >= 0 && rowEmpty(last))
        --last;
    return last;
}

int ExcelImportRun::run(QSqlDatabase db, int firstSheetRow, const StoreRow& store)
{
    // A first row of 0 or less is taken as sheet row 1.
    const int first = std::max(firstSheetRow, 1) - 1;
    const int last = lastDataRow(firstSheetRow);
    TxGuard tx(db);
    int stored = 0;
    for (int r = first; r <= last; ++r) {
        if (!emptyRowsStored && rowEmpty(r))
            throw ImportRowError(r + 1, QStringLiteral("LINHA VAZIA ANTES DE OUTRAS LINHAS COM DADOS"));
        const QStringList values = rowValues(r);
        if (progress)
            progress(r + 1, values);
        try {
            store(tx.db(), values, r + 1);
        } catch (const DbError& e) {
            // A key clash keeps its DbError type, because runAll recognises it by that; wrapped as
            // a row error it would end the import instead of repeating it.
            if (isKeyClash(e))
                throw; // another workstation took a code meanwhile: the caller may run again
            throw ImportRowError(r + 1, e.logged());
        }
        ++stored;
    }
    tx.commit();
    return stored;
}

ExcelImportRun::Result ExcelImportRun::runAll(QSqlDatabase db, int firstSheetRow, const std::function<void()>& restart,
                                              const StoreRow& store)
{
    Result res;
    // `restart` also runs before the first attempt. Attempts 0 to 49 repeat on a clash, so the
    // 51st run is the last and its clash ends as Failed.
    for (int attempt = 0;; ++attempt) {
        if (restart)
            restart();
        try {
            res.stored = run(db, firstSheetRow, store);
            res.end = Result::End::Imported;
            return res;
        } catch (const ImportRowError& e) {
            res.end = Result::End::BadRow;
            res.sheetRow = e.sheetRow();
            res.message = e.message();
            return res;
        } catch (const DbError& e) {
            // Codes taken by another workstation meanwhile: start again under new codes.
            if (isKeyClash(e) && attempt < 50)
                continue;
            res.end = Result::End::Failed;
            res.message = e.logged() + QStringLiteral("\nNENHUM REGISTRO FOI IMPORTADO.");
            return res;
        }
    }
}

// Only trailing spaces go: "AB  " becomes "AB", while leading spaces and tabs stay.
QString importCompared(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}
