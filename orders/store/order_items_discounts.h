#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TDMTab;

// A discount row of a document line (PerMul and its twins).
struct ItemDiscountRow {
    int item = 0;
    int seq = 0;
    Money percent;
};

// The multiple discounts of a document's lines. A row typed before its line has a number is
// pending (ITEM 999999) under the line's product and colour; the save moves it under the
// line's ITEM, and a line's chain is the rows of its ITEM, so two lines of one product and
// colour keep chains of their own.
class ItemDiscounts {
public:
    static constexpr int kPending = 999999;

    explicit ItemDiscounts(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order());

    // "*" for an empty product; "*" for an empty colour or ".".
    static QString productKey(const QString& code);
    static QString colourKey(const QString& colour);

    // The chain of the line being typed: the rows of `item` (0 = a new line) and then the
    // pending rows of its product and colour, each in SEQ order.
    QList<ItemDiscountRow> chain(int order, const QString& product, const QString& colour, int item) const;
    // The rows pending under the product and colour, in SEQ order.
    QList<Money> pending(int order, const QString& product, const QString& colour) const;
    bool hasPending(int order, const QString& product, const QString& colour) const;
    // A pending row after the highest SEQ of the order's rows of this product and colour.
    int addPending(int order, const QString& product, const QString& colour, Money percent);
    void remove(int order, const QString& product, const QString& colour, const ItemDiscountRow& row);
    // The same two inside the caller's transaction on the kind's connection.
    int addPendingIn(QSqlDatabase& db, int order, const QString& product, const QString& colour, Money percent) const;
    void removeIn(QSqlDatabase& db, int order, const QString& product, const QString& colour,
                  const ItemDiscountRow& row) const;

    // The rows pending under the product and colour go, in one statement.
    void removePending(int order, const QString& product, const QString& colour);

    // The user's typed list (PERMULTEM), in SEQ order.
    QList<Money> typedList() const;
    // DES of a list: each percentage followed by "% ".
    static QString text(const QList<Money>& percents);

    // Inside the caller's transaction on the main connection: the pending rows of the product
    // and colour go under `item` after its highest SEQ; a line left without any row takes the
    // typed list as its own. `sharedColour`: one of the lines a colour list makes of one typed
    // line; the rows pending under that colour are copied (as the line's colour) and stay
    // pending for the next line.
    void attachIn(QSqlDatabase& db, int order, const QString& product, const QString& colour, int item,
                  const QList<Money>& typedList, const QString& sharedColour = {}) const;
    // The rows of one line and the pending rows of its product and colour.
    void deleteLineRowsIn(QSqlDatabase& db, int order, int item, const QString& product, const QString& colour) const;

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
