#pragma once
#include "orders/store/order_discount_rules.h"
#include "registries/products/product_store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ProductPick;
struct ProductRow;
class TDMTab;

// One line of the colour (or reference) list of a product entered through it.
struct ColourListRow {
    int item = 0;        // 1, 2, ... in list order
    QString referencia;  // colour name
    int qtd = 0;
    ProductKey key;
};

// The in-memory list a product with LanPorRef 2 or 3 is entered through: one line per colour,
// a quantity typed on each. The page fills it; the list panel edits the quantities.
class ColourList {
public:
    static bool entersByList(int lanPorRef) { return lanPorRef == 2 || lanPorRef == 3; }

    // The product's colours, by name when the company's option 34 is "1", else in table order;
    // every quantity 0.
    void load(const ProductPick& pick, const ProductRow& product, bool alphabetical);
    void clear();
    bool isEmpty() const { return rows_.isEmpty(); }
    int lanPorRef() const { return lanPorRef_; }

    QList<ColourListRow>& rows() { return rows_; }
    const QList<ColourListRow>& rows() const { return rows_; }
    void setQuantity(int index, int qtd);

    // What the first size takes for a list product: the sum of the quantities.
    int total() const;

private:
    QList<ColourListRow> rows_;
    int lanPorRef_ = 0;
};

// What the dated rule of a product does to the line being typed.
struct DatedDiscountStep {
    QString desconto;      // the item discount text; empty = the field is left alone
    bool warn = false;     // the limit date is still ahead: the warning panel opens
    QDate limit;
    std::optional<DatedProductRule> rule;

    // No rule for the company and code: nothing changes.
    // `ends`: a limit date come or gone gives nothing (the offer has ended).
    static DatedDiscountStep of(TDMTab& dm, int company, const QString& code, const QDate& today, bool ends = false);
};
