#pragma once
#include "registries/excel_import.h"
#include "finance/sheet_run.h"
#include "orders/calc/order_calculator.h"

#include <QDate>
#include <QSqlDatabase>
#include <functional>

// The recalculation of a group-rule order after each imported row: the imported-order
// recalculation with its flag at 0, the company's options only read and its IPI switch
// applied, then BORDERO: 1 while the order is below the group minimum, 0 once it reaches it.
// Runs in the caller's transaction on the main connection. Throws DbError.
OrderCalcResult RecalculateGroupOrder(TDMTab& dm, QSqlDatabase& main, int order, int company, Money groupMinimum);

// The group-rule order import: each sheet row (customer CNPJ, product code, quantity, the
// customer's reference) adds its product to the customer's open order of the company, or to a
// new one, until the order reaches its group's minimum. Each row is one transaction: a refused
// row changes nothing, is logged, and the import goes on.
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

    // Before a row's commit (tests fail a row there).
    std::function<void(int sheetRow)> beforeCommit;

private:
    struct RunState;
    // An error of the order's sending situation, once the row is stored; empty otherwise.
    QString importRow(RunState& run, const QStringList& cells, int sheetRow, const Request& request);
    TDMTab& dm_;
    ExcelColumnMap map_;
    FailureBook log_;
};
