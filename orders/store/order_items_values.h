#pragma once
#include "orders/calc/order_arith.h"
#include "orders/calc/order_calculator.h"
#include "orders/calc/order_items_sizes.h"
#include "orders/model/sales_document_kind.h"
#include "registries/option_string.h"

class TDMTab;
struct OrderLine;

// What a line's values take from its document, its company and its customer: the document
// as the calculation gives it to each line (the window's boxes come with the line).
struct LineContext : OrderCalcDocument {
    // What the line takes from its company (REPRES.IPIINCIDE, the company's options): the same
    // for every line of a page, so the page may read it once and hand it in.
    struct Company {
        bool ipiOff = false, pricesWithoutTaxes = false, totalWithTaxes = false;
        static Company read(TDMTab& dm, int company);
        // The same with the company's options as the caller holds them.
        static Company read(TDMTab& dm, int company, const CompanyOptions& options);
    };
    static LineContext load(TDMTab& dm, int order, int company,
                            const SalesDocumentKind& kind = SalesDocumentKind::order());
    // The document's part read now (another workstation may have changed it), the company's as given.
    static LineContext load(TDMTab& dm, int order, const Company& company,
                            const SalesDocumentKind& kind = SalesDocumentKind::order());
};

// The line as typed.
struct LineInput {
    Money typedPrice;      // ValDig
    Money discount;        // Desconto
    Money ipiRate, stRate; // PercIpi, SubTri
    SizeColumns sizes{};   // the columns the line stores
    Money quantity;        // QTDTOTAL it stores
    QList<Money> chain;    // its own rows, or the typed list when it has none
    bool si = false, sb = false, incItens = false;
    bool outlet = false;
};

// What the line shows and stores: the document calculation's own item step
// (calculateOrderLine), so the line shown is the line stored and the line "Cálcula" writes.
struct LineValues {
    Money q;
    Money unitNoTax;   // ValLiqUniSI (u)
    Money unitWithTax; // ValLiqUni (v)
    Money total;       // ValLiqDis: v × q
    StoredPrices stored; // PRECOUNITARIO, PRECOTOTAL
    QString des;
};

LineValues CalculateItemValues(const LineInput& in, const LineContext& ctx);

// What a line stores of its typing and its values: quantity, prices, discount, rates, the
// typed price, the discount text and the unit with taxes. The rest is the caller's.
void storeLineValues(OrderLine& line, const LineInput& in, const LineValues& v);
