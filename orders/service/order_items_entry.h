#pragma once
#include "orders/store/order_items_discounts.h"
#include "orders/store/order_items_product.h"
#include "orders/calc/order_items_sizes.h"
#include "orders/store/order_items_store.h"
#include "orders/store/order_items_values.h"

#include <functional>
#include <optional>

class TDMTab;

// The line being typed on an items page, as its fields hold it.
struct OrderItemDraft {
    int pedido = 0;
    int company = 0;
    std::optional<ProductRow> product; // none with Verificar ticked
    SizeGrid grid;
    QString code, descricao, cor, unidade, comDes;
    QString valDig, desconto, percIpi, subTri; // texts as typed
    QStringList edits;                          // T1..T15
    // RadAcao: 0 "Cancela", 1 "Altera", 2 "Soma nas quantidades", 3 "Inclui o produto existente".
    int acao = 0;
    bool alterou = false;  // the line replaces the stored one of its product and colour
    SizeColumns ta{};      // TA1..TA15 under "Soma"
    Money qtdSemTam;       // the stored quantity of a line without sizes under "Soma"
    bool verificar = false;
    bool byColour = false; // LanPorCor
    // One line of a colour list made of one typed line: the discounts pending under this
    // colour (the typed one) are the line's chain and are copied onto it, not moved.
    QString sharedChainColour;
    bool si = false, sb = false, incItens = false;
    // What the page holds already, handed in so a save does not read it again; read by the
    // save when absent.
    std::optional<LineContext::Company> companyRules;
    std::optional<QList<Money>> typedList;
};

// What the window does after a save or a refusal.
struct OrderItemOutcome {
    enum class Focus { None, Code, ValDig, DesP, CorP, T1, Desconto, PercIpi, SubTri };
    bool saved = false;
    QString message;
    Focus focus = Focus::None;
    int sizeEdit = 0; // with Focus::T1: the size edit (0 = T1)
    OrderLineStore::Saved where;
    LineValues values;
};

// The item page's rules over the line being typed: its values, its checks and its save.
class OrderItemEntry {
public:
    explicit OrderItemEntry(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order());

    // The key the line is stored under (999/1/1 with Verificar).
    static ProductKey storedKey(const OrderItemDraft& d);
    static QString colour(const OrderItemDraft& d); // "." when empty
    // The row a save writes: the draft with its placed sizes and computed values.
    static OrderLine lineOf(const OrderItemDraft& d, const SizeGrid::Placement& p, const LineInput& in,
                            const LineValues& v);

    // The stored line of the same product and colour, when the action panel is due.
    std::optional<OrderLine> existing(const OrderItemDraft& d) const;

    // The chain the line takes: its own rows, or the typed list when it has none.
    QList<Money> chain(const OrderItemDraft& d, int item) const;
    // The same with the typed list as the caller just read it.
    QList<Money> chain(const OrderItemDraft& d, int item, const QList<Money>& typedList) const;
    // CalculateItemValues for the fields as they stand. nullopt: no quantity ("ERRO - PROVÁVEL
    // QTD ZERADA"); a DbError names a figure that does not read (unreadRefusal).
    std::optional<LineValues> values(const OrderItemDraft& d) const;

    // ValidateItem: the refusal, or nullopt when the line may be stored.
    static std::optional<OrderItemOutcome> validate(const OrderItemDraft& d);
    // The numbers of the line as typed: each a number, the price, rates and quantities not
    // negative, the discount from 0 to 100. The first refusal, or nullopt.
    static std::optional<OrderItemOutcome> numbersRefusal(const OrderItemDraft& d);
    // The first of them that does not read at all (a size's fraction included), naming its
    // caption and text; values() throws it as a DbError.
    static std::optional<OrderItemOutcome> unreadRefusal(const OrderItemDraft& d);

    // The save of "GRAVA": duplicate check, checks, values, row and chain in one transaction.
    OrderItemOutcome save(const OrderItemDraft& d);

    static QString duplicateMessage(bool byColour);

    // The values of the line as the fields hold them, with its placed sizes and its chain.
    LineInput input(const OrderItemDraft& d, const SizeGrid::Placement& p, const QList<Money>& chain) const;

private:
    // One attempt of save(); a key clash of a further line goes out for another.
    OrderItemOutcome saveOnce(const OrderItemDraft& d);
    // `typedList` read only when the line has no chain of its own.
    QList<Money> chainOr(const OrderItemDraft& d, int item, const std::function<QList<Money>()>& typedList) const;
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
