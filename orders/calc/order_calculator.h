#pragma once
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"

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
    // The quote's rules:
    bool discountPerUnit = false;        // each discount adds R(R(b × p/100) × q) to the discount total
    bool zeroRowsInDes = false;          // DES lists the line's 0 % rows too
    bool fixedTotals = false;            // value, pieces, IPI and ST summed in fixed point, the
                                         // final chain on the total on the exact value
    bool noCompanyIpiSwitch = false;     // the company's IPIINCIDE not read
    // The warranty's rules: the final chain kept out of the item prices comes off per unit from
    // the IPI base and the value alone; the customer's exemption not read.
    bool finalChainPerUnit = false;
    bool noExemption = false;
    // The company options a kind's stored prices leave unread (positions 15 and 37).
    bool noPricesWithoutTaxes = false;
    bool noTotalWithTaxes = false;
    static OrderCalcVariant forSending() { return {true, true, true, true}; }
    // A kind's own calculation (the order's, the quote's).
    static OrderCalcVariant forKind(const SalesDocumentKind& kind);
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

// What a document gives each of its lines: its chains, its invoiced share, its switches and
// its kind's rules.
struct OrderCalcDocument {
    OrderCalcVariant variant;
    Money perNfPF;
    QList<Money> finalChain, invoicedChain, restChain;
    OrderCalcSwitches sw;
};

struct OrderCalcData {
    int pedido = 0;
    OrderCalcVariant variant;
    Money perNfPF;
    QList<OrderCalcItem> items; // in ITEM order
    QList<Money> finalChain, invoicedChain, restChain;
    OrderCalcSwitches sw;
    OrderCalcDocument document() const { return {variant, perNfPF, finalChain, invoicedChain, restChain, sw}; }
};

// One line's values as the calculation writes them.
struct OrderCalcLine {
    ItemStepResult step;  // q, u (unit without taxes), v (unit with taxes), des (DES)
    StoredPrices prices;  // PRECOUNITARIO, PRECOTOTAL by positions 15 and 37
    Money total;          // v × q, what the line adds to the document value
    // What the line adds to TOTDES, TOTIPI and TOTSUBTRI (with IncItens the final chain is
    // taken from the document's totals, not from these).
    Money discount, ipi, st;
    QStringList outletMessages;
};

// The one item step: the line shown while typing, the line stored and the document
// calculation's line are all this. Pure; throws OrderArith::Overflow.
OrderCalcLine calculateOrderLine(const OrderCalcItem& item, const OrderCalcDocument& doc);
// The same carrying the document's running totals (the order's totals round their running
// sums, so a document is worked out line after line through one OrderRunning).
OrderCalcLine calculateOrderLine(const OrderCalcItem& item, const OrderCalcDocument& doc, OrderRunning& run);

struct OrderCalcResult {
    QList<OrderCalcLine> lines;
    Money totPed;    // before the final chain on the total
    Money value;     // VALORPEDIDO
    Money totIpi, totSubTri, totDes, quantity;
    Money typedValue;  // the typed prices × the quantities used (the average discount's base)
    QString desMul;
    QStringList outletMessages; // one per event, in order
    int outletCount = 0;
};

// The whole-order calculation, widget-free: every line through the one item step.
class OrderCalculator {
public:
    static OrderCalcResult calculate(const OrderCalcData& data);
    static QString outletMessage(const OrderCalcItem& item);
    // "(Dsc.m.p.: 5,00 %)": the discount total over the typed value (0 when that is 0).
    static QString averageDiscountText(Money totDes, Money typedValue);
};
