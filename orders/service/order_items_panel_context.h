#pragma once
#include "orders/model/sales_document_kind.h"

#include <QString>
#include <functional>

class ColourList;
class TDMTab;

// What the items page hands to the side panels it opens (ranking, launches, group prices,
// colour list, workbook and invoice imports): the order shown and the page's own steps.
struct ItemPanelContext {
    TDMTab* dm = nullptr;
    const SalesDocumentKind* kind = &SalesDocumentKind::order(); // never null
    int order = 0;    // Pedido
    int company = 0;  // CodigoFornecedor
    int customer = 0; // CodCli
    QString collection; // Colecao of the header ("" or ".." = none)
    QString reference;  // Referencia of the header: the price table of new items
    QString colour;     // CorP as the item page holds it
    QString productCode; // COD_DA_FABRICA: the product of the line being typed
    // The page's switches the item values and the calculation read.
    bool si = false, sb = false, incItens = false;
    bool multiples = false; // the company's option 35: package multiples
    bool noPolicy = false;  // "Não incide a política de vendas em valores"

    // Items were stored: the page re-reads its item grid (and marks the order pending).
    std::function<void()> itemsAdded;
    // The page's writing order calculation (as after "GRAVA"); when empty the panels run
    // CalculateOrder themselves on the switches above. True when the order was calculated.
    std::function<bool()> calculate;
    // A list import stopped at a product that needs sizes or colours: the page takes this
    // code into its item fields as a typed code and shows the import strip.
    std::function<void(const QString& code)> enterProduct;
    // A group price was chosen: the page's typed value becomes it.
    std::function<void(const QString& valDig)> priceChosen;
    // The colour list of the product being typed, as the page keeps it (it fills the list and
    // sums it into the first size); when null the panels keep one of their own.
    ColourList* colours = nullptr;
    // The colour list panel closed (cancelled or not): the page takes the focus back.
    std::function<void(bool cancelled)> listClosed;
    // A panel closed: the focus back to the product code (emptied first when `empty`) or to
    // the description.
    std::function<void(bool empty)> toCode;
    std::function<void()> toDescription;
};

// The writing calculation the panels run after storing items: ctx.calculate when the page
// gave one, else CalculateOrder on the context's switches. A failure is shown; false then.
bool calculateAfterImport(const ItemPanelContext& ctx);
