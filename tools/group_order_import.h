#pragma once
#include "registries/excel_import_store.h"
#include "finance/sheet_run.h"
#include "orders/calc/order_calculator.h"

#include <QDate>
#include <QSqlDatabase>
#include <QHash>
#include <functional>
#include <optional>

// The recalculation of a group-rule order once its rows are stored: the imported-order
// recalculation with its flag at 0, the company's options only read and its IPI switch
// applied, then BORDERO: 1 while the order is below the group minimum, 0 once it reaches it.
// It starts from the items' typed values, so once at the end of a run gives what a run after
// every row would. Runs in the caller's transaction on the main connection. Throws DbError.
OrderCalcResult RecalculateGroupOrder(TDMTab& dm, QSqlDatabase& main, int order, int company, Money groupMinimum);

// The group-rule order import: each sheet row (customer CNPJ, product code, quantity, the
// customer's reference) adds its product to the customer's open order of the company, or to a
// new one, until the order reaches its group's minimum. Each run (consecutive rows of one
// customer) is one transaction: its rows, then the order calculated once; a refused row changes
// nothing, is logged, and the import goes on; a run whose write fails stores none of its rows.
class GroupOrderImport {
public:
    static ExcelColumnMap::Definition MapDefinition();

    explicit GroupOrderImport(TDMTab& dm);

    ExcelColumnMap& map() { return map_; }
    // The map table made when missing and its missing rows added. Throws DbError.
    void EnsureImportMap() { map_.EnsureImportMap(ExcelColumnMap::Table::MadeWhenMissing); }
    // "Limpa dados": the rows come back without columns. Throws DbError.
    void ClearMap();

    // The collections the company's products may be taken from: its own whatever their state
    // and the active general ones (every general one when LINHA has no state). Throws DbError.
    QStringList collections(int company) const;

    struct Request {
        int company = 0;
        QString collection; // empty: any
        QString inicio;
        const sheet::SheetGrid* grid = nullptr;
        QDate today;
    };
    enum class Outcome { Imported, FirstRowNotANumber, NothingToRead };
    struct Result {
        Outcome outcome = Outcome::Imported;
        int imported = 0;
        int refused = 0;
        QList<int> orders;  // the orders that took rows, in order
        QStringList errors; // "ERRO: ..." of rows whose failure was not the row's own
        QString message;
    };
    using Progress = std::function<void(int sheetRow, const QString& cnpj)>;
    Result Process(const Request& request, const Progress& progress = {});

    // The rows refused (CNPJ + " ou Prod.: " + product), kept for the window's life.
    FailureBook& log() { return log_; }

    // Before a run's commit, with the sheet row of the run's first row (tests fail or stop a
    // run there).
    std::function<void(int sheetRow)> beforeCommit;

private:
    struct Row;
    struct Run;
    struct OrderRows;
    class Products;
    // The run's customer, group minimum (`minimums`: the groups' minimums, read on first need)
    // and open order.
    Run startRun(const QString& cnpj, int sheetRow, const Request& request, std::optional<QHash<int, Money>>& minimums);
    // The row's cells checked and its product found; a refusal is kept in the row.
    Row readRow(const Run& run, const QStringList& cells, int sheetRow, Products& products);
    // The run's rows written, then logged and counted in sheet order.
    void finishRun(Run& run, const Request& request, Result& res);
    // One transaction: the order's items read, the run's rows added to them, then header,
    // items, the order's calculation and remarks written. Returns the error of the order's sending situation
    // (empty when none). Throws DbError; nothing of the run is stored then.
    QString writeRun(Run& run, const Request& request);
    TDMTab& dm_;
    ExcelColumnMap map_;
    FailureBook log_;
};
