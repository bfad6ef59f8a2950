#pragma once
#include "orders/service/order_items_colour_list.h"
#include "orders/service/order_items_entry.h"
#include "orders/service/order_items_panel_context.h"
#include "orders/store/purchase_ranking.h"

#include <QStringList>
#include <optional>

// "IMPORTAR PARA O PEDIDO" of the best-seller and launch lists and the continuation after
// each saved item. Rows of products without sizes and colour lists are stored at once; the
// first product that needs the user's entry stops the walk and is handed to the page.
class ListImport {
public:
    enum class Kind { Ranking, Launches };
    explicit ListImport(const ItemPanelContext& ctx);

    static QString missingMessage(const QString& p) { return QStringLiteral("ESTE PRODUTO NÃO EXISTE MAIS EM SUA BASE - ") + p; }
    static QString enteredMessage(const QString& p) { return QStringLiteral("ESTE PRODUTO JÁ FOI LANÇADO NO PEDIDO - ") + p; }
    static QString invalidMessage(const QString& p) { return QStringLiteral("Produto Inválido - ") + p; }
    static QString notImportedMessage(const QString& p, const QString& why)
    {
        return QStringLiteral("O PRODUTO ") + p + QStringLiteral(" NÃO FOI IMPORTADO") + (why.isEmpty() ? QString() : u'\n' + why);
    }

    struct Result {
        int stored = 0;
        QStringList messages;     // shown one by one, in order
        QString stopCode;         // the product the page takes next (empty: the walk ended)
        bool calculated = false;
    };
    // The walk over `list`; every message also goes through Messages.
    Result run(QuickList& list, Kind kind);
    // After a saved item: the next row of the list with a quantity, marked taken. The code
    // is empty for a row whose product no longer exists (the page leaves the field empty);
    // nullopt when nothing is left.
    std::optional<QString> next(QuickList& list);

    // A product row of the order's company for a list row (the collection condition applies).
    std::optional<ProductRow> product(const QString& code) const;
    // The line a row without sizes becomes.
    OrderItemDraft draftFor(const ProductRow& p, int quantity) const;

private:
    void say(Result& r, const QString& text);
    const ItemPanelContext& ctx_;
    ProductPick pick_;
};

// Posting a product entered by colours (LanPorRef 2 and 3) from its colour list.
class ColourEntry {
public:
    static QList<ColourListRow> load(TDMTab& dm, const ProductRow& p, bool alphabetical);

    // Mode 2: one item carrying the whole quantity, its description listing each colour with
    // a quantity ("AZUL->5 "); nullopt when no colour has a quantity.
    struct ByReference {
        QString descricao;
        int quantity = 0;
    };
    static std::optional<ByReference> byReference(const QString& productDescription, const QList<ColourListRow>& rows);

    // Mode 3: the typed item once per colour with a quantity, the colour's number as its
    // colour, its name (and the typed colour) after the description.
    static QList<OrderItemDraft> lines(const OrderItemDraft& typed, const QList<ColourListRow>& rows);

    // Mode 2's save: the typed item with the list's description and quantity.
    static OrderItemOutcome saveByReference(TDMTab& dm, const OrderItemDraft& typed, const QList<ColourListRow>& rows,
                                            const SalesDocumentKind& kind = SalesDocumentKind::order());
    // Mode 3's save (at "GRAVA"): the lines one after the other; the first refused one stops
    // the rest and is named (a colour already stored is named and passed over where the kind's
    // rules say so).
    struct Posted {
        int stored = 0;
        QString message; // empty when every line was stored
    };
    // Each line takes the discounts pending under the typed line as its own copy.
    static Posted postLines(TDMTab& dm, const OrderItemDraft& typed, const QList<ColourListRow>& rows,
                            const SalesDocumentKind& kind = SalesDocumentKind::order());
};
