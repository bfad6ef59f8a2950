#pragma once
#include "orders/store/order_calc_store.h"

#include <QString>
#include <functional>
#include <optional>

class TDMTab;

// How a calculation ends: SemMen and RetItem of the order window.
enum class CalcMode {
    Normal,    // SemMen 0: rows and totals written, the XML copy and "Cálculo efetuado!!"
    Silent,    // SemMen 1: rows and totals written, neither copy nor closing message
    ValueOnly, // RetItem 9: nothing written; the value and the outlet messages only
};

// What the order window hands to the calculation ("Cálculo", "GRAVA" and the other callers).
// The order is priced by its stored company and customer, whatever window shows it.
struct CalculateOrderRequest {
    int pedido = 0;
    int company = 0;      // the caller's view only: the stored order's company prices it
    bool agilizar = false;
    int semMen = 0;       // 0 normal, 1 silent
    int retItem = 0;      // 9: nothing written, only the value and the outlet messages
    QString note = {};    // the window's order note, for the XML copy of a normal run
    const SalesDocumentKind* kind = &SalesDocumentKind::order();
};

struct CalculateOrderOutcome {
    bool ran = false;     // false when Agilizar is ticked
    bool stored = false;  // the rows and totals were written
    int company = 0;      // the stored order's company
    OrderCalcResult result;
};

// A run's steps inside its transaction. `adjust` changes the loaded order before it is worked
// out (the sales policy's class discounts: PERCDES is stored with the rows); `accept` sees the
// result before anything is written and false stores nothing (a refusal, or nothing to store);
// `backup` replaces the XML copy of a normal run.
struct OrderCalcHooks {
    std::function<void(OrderCalcData& data, int company)> adjust;
    std::function<bool(const OrderCalcData& data, const OrderCalcResult& result, int company)> accept;
    std::function<void(const OrderCalcResult&)> backup;
    // Between the steps of a long document: `done` of `total` (the item rows, then the header).
    std::function<void(int done, int total)> progress;
};

// The order calculation with its flags and messages, in one transaction: the header and the
// item rows are locked from the first read to the save, so no other workstation's change is
// undone; the outlet messages come after the save. A normal run (SemMen 0) writes the XML copy
// after the totals: `backup` when given, otherwise SaveOrderXmlCopy with the request's note.
// Throws DbError (also for a value beyond the arithmetic's limit): nothing is then changed in
// the order; OrderXmlCopyError when only the copy failed (the totals are stored).
CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req, const OrderCalcHooks& hooks);
CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req,
                                     const std::function<void(const OrderCalcResult&)>& backup = {});
CalculateOrderOutcome CalculateOrder(TDMTab& dm, int pedido, CalcMode mode, const QString& note = {});

// The calculation as the order window and its panels run it: a failure is shown (nothing is
// stored then) and gives nullopt; a failed XML copy is shown and the totals count as stored.
std::optional<CalculateOrderOutcome> RunOrderCalculationShown(TDMTab& dm, int pedido, CalcMode mode,
                                                              const QString& note = {}, bool agilizar = false);

// Where a caller's recalculation of an imported order departs from the phone app's.
struct ImportedRecalcOptions {
    bool storeFinalSwitch = true;  // the company's final-discount switch stored to match the flag
    bool companyIpiSwitch = false; // the company's IPIINCIDE "S" adds no IPI
};

// Recalculation of an order imported from the phone app: flag 0 puts the final discounts on the
// total and rewrites the item rows; the company's final-discount switch is stored to match.
OrderCalcResult RecalculateImportedOrder(TDMTab& dm, int order, int flag, int company);
// The same inside a transaction the caller holds on the main connection `db`.
OrderCalcResult RecalculateImportedOrder(TDMTab& dm, QSqlDatabase& db, int order, int flag, int company,
                                         const ImportedRecalcOptions& options = {});
