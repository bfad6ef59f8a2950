#pragma once
#include "orders/store/order_items_store.h"

#include <QList>
#include <QStringList>

class OrderLinesModel;
class QTableView;
class QVBoxLayout;
class QWidget;

// The order's stored lines under the line being typed (DBGridItem), the last one current once
// read. Made on the page; the page reads the lines, wires the list's keys and takes a row back
// into the line.
class OrderLinesList {
public:
    OrderLinesList(QWidget* page, QVBoxLayout* outer);

    QTableView* view() const { return DBGridItem; }

    // The lines shown, the last one selected; while it selects it, refreshing() is true.
    void showLines(const QList<OrderLine>& lines);
    bool refreshing() const { return refreshing_; }
    // The line at `row`, or nullptr when there is none.
    const OrderLine* at(int row) const;
    // The selected line's row, or -1.
    int currentRow() const;
    // The 15 size columns' titles; empty ones clear them.
    void setSizeTitles(const QStringList& titles);

private:
    QTableView* DBGridItem = nullptr;
    OrderLinesModel* model_ = nullptr;
    QList<OrderLine> lines_;
    bool refreshing_ = false;
};
