#pragma once
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_items_discounts.h"
#include "orders/store/order_items_store.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>
#include <stdexcept>

class TDMTab;

// A command of the items window refused or failed part-way: nothing of it is stored.
class OrderItemsRefused : public std::runtime_error {
public:
    explicit OrderItemsRefused(const QString& why) : std::runtime_error(why.toStdString()), why_(why) {}
    const QString& why() const { return why_; }

private:
    QString why_;
};

// What a recalculation leaves for the window to say.
struct ItemsRecalc {
    QList<int> zeroQuantity; // items whose quantity is 0, in ITEM order
};

// The items of one order worked on as a set (the order items window). Every command runs in
// one transaction on the main database: a failure keeps every item as it was. A line's
// discount rows are the PERMUL rows of its (PEDIDO, ITEM), as the item page keeps them.
class OrderItemsStore {
public:
    OrderItemsStore(TDMTab& dm, int pedido, int company, const SalesDocumentKind& kind = SalesDocumentKind::order());

    int pedido() const { return pedido_; }
    int company() const { return company_; }
    const SalesDocumentKind& kind() const { return kind_; }

    // The order's items in ITEM order; a filter keeps those whose PRODUTO contains it, "%"
    // and "_" taken literally.
    QList<OrderLine> lines(const QString& productFilter = {}) const;
    std::optional<OrderLine> line(int item) const;
    // The discount rows of the item, in SEQ order.
    QList<ItemDiscountRow> discounts(int item) const;
    // The company has a size grid (REPTAM rows).
    bool companyHasSizeGrid() const;
    // The titles of the fifteen size columns for the line's product; nothing when the line's
    // key names no product.
    std::optional<QStringList> sizeTitles(const OrderLine& line) const;
    // The size columns for the line's product: their titles and, when `open` is set, which
    // take a quantity (a kind whose columns follow the product's positions: the first column
    // and those of the positions it has); nothing when the key names no product.
    struct SizeColumnsSetUp {
        QStringList titles;
        std::optional<std::array<bool, 15>> open; // none: the columns keep what they allowed
    };
    std::optional<SizeColumnsSetUp> sizeColumns(const OrderLine& line) const;

    // The columns a grid edit may write, by name.
    static const QStringList& editableColumns();
    // One update of the listed columns by PEDIDO and ITEM. Texts empty are stored as ".";
    // numbers are Money. Throws OrderItemsRefused for an unknown column or a text too long.
    void writeBack(int item, const QVariantMap& values);
    // A mark of 0 becomes 1, any other (1 or empty) becomes 0. Returns the new mark.
    int toggleMark(int item);
    // The sum of `shown`; 0 stores nothing. Otherwise QTDTOTAL takes it when the stored size
    // quantities equal those shown (compared as four-decimal values). Returns the sum.
    Money updateGridTotal(int item, const SizeColumns& shown);

    // Deletions: an item with its own discount rows.
    void deleteItem(int item);
    void deleteAll();
    // The marked (CODESC 1) items; returns how many went.
    int deleteMarked();

    // The item discount rows, each followed by the recalculation of the item.
    ItemsRecalc addDiscount(int item, Money percent);
    ItemsRecalc deleteDiscount(int item, int seq);
    void deleteAllDiscounts();

    enum class TypedTarget {
        All,              // the listed items' chains become the list
        WithoutDiscounts, // only listed items without rows take the list
    };
    // "Aplica": the typed list given to `items`, then every item recalculated.
    ItemsRecalc applyTypedList(TypedTarget target, const QList<Money>& list, const QList<int>& items);

    enum class RateColumn { SubTri, IpiPer, PercDes };
    // 0 sets the column to 0 in every item; another value fills the items where it is 0. With
    // a class (PercDes only) every item of the class takes the value, the others are left.
    void applyRate(RateColumn column, Money value, int classCode = 0);

    // "Arruma ": items numbered 1, 2, 3… in PRODUTO order (ITEM and SEQ), their discount rows
    // with them, then every description cleaned.
    void tidy();
    // "Arruma " of a twin that only cleans texts: the first four "[" and the first four "]" of
    // each description become blanks, a complement shorter than two characters "..".
    void cleanItemTexts();
    static QString cleanTexts(const QString& description);
    static QString cleanComplement(const QString& complement);
    // Each description becomes its cleaned text, a blank and the complement; COMPLEMENTO ".".
    void complementIntoDescription();
    // The item's COMPLEMENTO and COR take `complement`, its discount rows too.
    void copyComplementToColour(int item, const QString& complement);

    // The item step of the order calculation with the order's settings, for every item in
    // ITEM order or for one.
    ItemsRecalc RecalculateOrderItems();
    ItemsRecalc RecalculateOneItem(int item);

    // CONREF rebuilt with the company's distinct price references, in the table's order.
    // Throws OrderItemsRefused("Índice PrePro.DB não encontrado") when the table cannot be read.
    QStringList buildReferenceList() const;
    // The order's company has prices under `reference`.
    bool hasReference(const QString& reference) const;
    // Every item priced from `reference` ("." = the product registry, re-keying items whose
    // code now belongs to another product key, or every item found where the kind's repair
    // takes the registry's rates), recalculated, and the reference stored in the header.
    ItemsRecalc reprice(const QString& reference);

    static QString cleanDescription(const QString& description);
    static QString zeroQuantityMessage(int item);

private:
    ItemsRecalc recalculate(std::optional<int> item);
    ItemsRecalc recalculateIn(QSqlDatabase& db, std::optional<int> item);
    QList<OrderLine> linesIn(QSqlDatabase& db) const;
    void deleteLineIn(QSqlDatabase& db, const OrderLine& line);
    void insertDiscount(QSqlDatabase& db, const OrderLine& line, int seq, Money percent);
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    int pedido_ = 0;
    int company_ = 0;
};
