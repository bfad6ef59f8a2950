#pragma once
#include "orders/order_arith.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class TDMTab;

// An item row of the order as the calculation reads it, with its six-column key.
struct OrderCalcItem {
    int fornecedor = 0, classe = 0, seqUsuario = 0, seq = 0, item = 0;
    QString cor, produto;
    Money typedPrice, storedQuantity, itemDiscount, ipiRate, stRate;
    std::array<Money, 15> sizes{};
    QList<Money> chain; // PERMUL rows of (Pedido, Item)
    bool outlet = false;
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
// calculated rows and the header totals in one transaction.
class OrderCalcStore {
public:
    explicit OrderCalcStore(TDMTab& dm) : dm_(dm) {}
    // The window's boxes come in `sw` (noIpi, noSt, finalOnTotal); the rest is read here.
    OrderCalcData load(int pedido, int company, OrderCalcSwitches sw) const;
    // `afterItem` is told the number of item rows written so far (a long order's progress).
    void save(const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
              const std::function<void(int written)>& afterItem = {}) const;

private:
    TDMTab& dm_;
};

// What the order window hands to the calculation ("Cálculo", "GRAVA" and the other callers).
struct CalculateOrderRequest {
    int pedido = 0;
    int company = 0;      // CodigoFornecedor
    bool agilizar = false;
    bool incItens = false;
    bool si = false, sb = false;
    int semMen = 0;       // 0 normal, 1 silent
    int retItem = 0;      // 9: nothing written, only the value and the outlet messages
    QString note;         // the window's order note, for the XML copy of a normal run
};

struct CalculateOrderOutcome {
    bool ran = false;     // false when Agilizar is ticked
    OrderCalcResult result;
};

// The order calculation with its flags and messages. A normal run (SemMen 0) writes the XML
// copy after the totals: `backup` when given, otherwise SaveOrderXmlCopy with the request's
// note. Throws DbError: nothing is then changed in the order; OrderXmlCopyError when only the
// copy failed (the totals are stored).
CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req,
                                     const std::function<void(const OrderCalcResult&)>& backup = {});

// Recalculation of an order imported from the phone app: flag 0 puts the final discounts on the
// total and rewrites the item rows; the company's final-discount switch is stored to match.
OrderCalcResult RecalculateImportedOrder(TDMTab& dm, int order, int flag, int company);
