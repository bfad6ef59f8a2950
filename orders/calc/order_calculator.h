#pragma once
#include "orders/calc/order_arith.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class TDMTab;

// An item row of the order as the calculation reads it, with its six-column key.
struct OrderCalcItem {
    int fornecedor = 0, classe = 0, seqUsuario = 0, seq = 0, item = 0;
    QString cor, produto;
    Money typedPrice, storedQuantity, itemDiscount, ipiRate, stRate;
    std::array<Money, 15> sizes{};
    QList<Money> chain; // PERMUL rows of (Pedido, Item)
    bool outlet = false;
    // The quantity the calculation uses: the sizes, or the stored total without any.
    Money quantity() const;
};

// The switches of one run: the window's boxes, the company's and the customer's.
struct OrderCalcSwitches {
    bool ipiOff = false;             // REPRES.IPIINCIDE "S"
    bool exempt = false;             // CLIENTE.SITIPI 1
    bool noIpi = false;              // SI
    bool noSt = false;               // SB
    bool finalOnTotal = false;       // IncItens
    bool pricesWithoutTaxes = false; // option position 15 "1"
    bool totalWithTaxes = false;     // option position 37 "1"
};

struct OrderCalcData {
    int pedido = 0;
    Money perNfPF;
    QList<OrderCalcItem> items; // in ITEM order
    QList<Money> finalChain, invoicedChain, restChain;
    OrderCalcSwitches sw;
};

struct OrderCalcLine {
    ItemStepResult step;
    StoredPrices prices;
};

struct OrderCalcResult {
    QList<OrderCalcLine> lines;
    Money totPed;    // before the final chain on the total
    Money value;     // VALORPEDIDO
    Money totIpi, totSubTri, totDes, quantity;
    QString desMul;
    QStringList outletMessages; // one per event, in order
    int outletCount = 0;
};

// The whole-order calculation, widget-free: every line through the one item step.
class OrderCalculator {
public:
    static OrderCalcResult calculate(const OrderCalcData& data);
    static QString outletMessage(const OrderCalcItem& item);
};

// Reads an order with a fixed number of statements, whatever its size, and writes the
// calculated rows and the header totals in one transaction. The sizes T1..T15 are read, never
// written: they belong to the item entry.
class OrderCalcStore {
public:
    explicit OrderCalcStore(TDMTab& dm) : dm_(dm) {}
    // The window's boxes come in `sw` (noIpi, noSt, finalOnTotal); the rest is read here.
    OrderCalcData load(int pedido, int company, OrderCalcSwitches sw) const;
    // The order as stored, priced by its own company (CODIGOFORNECEDOR of the header): that
    // company's IPI switch and options (the boxes' switches, positions 15 and 37) and the
    // header's customer. Read through `db` (a transaction the caller holds on the main
    // connection); `lock` locks the header and item rows until that transaction ends.
    // `company` receives the order's company (0 when the header is missing).
    OrderCalcData loadStored(QSqlDatabase& db, int pedido, bool lock, int* company = nullptr) const;
    // `afterItem` is told the number of item rows written so far (a long order's progress).
    void save(const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
              const std::function<void(int written)>& afterItem = {}) const;
    // The same inside a transaction the caller holds on the main connection.
    void saveIn(QSqlDatabase& db, const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                const std::function<void(int written)>& afterItem = {}) const;

private:
    OrderCalcData loadWith(QSqlDatabase db, int pedido, int company, OrderCalcSwitches sw, bool lock, bool fromHeader,
                           int* storedCompany) const;
    TDMTab& dm_;
};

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

// Recalculation of an order imported from the phone app: flag 0 puts the final discounts on the
// total and rewrites the item rows; the company's final-discount switch is stored to match.
OrderCalcResult RecalculateImportedOrder(TDMTab& dm, int order, int flag, int company);
