#pragma once
#include "orders/calc/order_arith.h"

#include <QList>
#include <QString>
#include <array>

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

// The inputs that set the repricing for sending apart from the order's own calculation; the
// arithmetic is the same.
struct OrderCalcVariant {
    bool onStoredQuantity = false;       // a split line's IPI and the quantity take QTDTOTAL
    bool shareAmountsOnBase = false;     // invoiced-share amounts on the share alone
    bool outletAnyRow = false;           // an outlet line tells on any non-zero chain row
    bool finalLessWholeDiscount = false; // the final chain on the total takes the whole discount
    bool noInvoicedShare = false;        // PerNfPF and the PERMULNF chains not applied
    bool noOutletRule = false;           // outlet products priced as any other
    bool priceOptionsOnly = false;       // of the switches only the exemption and positions 15
                                         // and 37 count; the final chain stays in the item price
    bool exactDecimal = false;           // discounts and taxes rounded on the exact decimal value
    static OrderCalcVariant forSending() { return {true, true, true, true}; }
    // The recalculation of an order received from the phone app.
    static OrderCalcVariant forPhoneOrder()
    {
        OrderCalcVariant v;
        v.onStoredQuantity = v.noInvoicedShare = v.noOutletRule = v.priceOptionsOnly = v.exactDecimal = true;
        return v;
    }
    // The switches this variant lets count.
    OrderCalcSwitches effective(OrderCalcSwitches sw) const;
};

struct OrderCalcData {
    int pedido = 0;
    OrderCalcVariant variant;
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
