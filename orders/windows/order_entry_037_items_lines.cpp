/*
 * Shows the order's lines in a read-only table and keeps its own copy of them, so that a row
 * number from the view can be turned back into a line. showLines() replaces the copy and the
 * model's lines together, which keeps the row numbers of both in step.
 */
#include "orders/windows/order_entry_037_items_lines.h"
#include "orders/windows/order_lines_model.h"

#include <QTableView>
#include <QVBoxLayout>

OrderLinesList::OrderLinesList(QWidget* page, QVBoxLayout* outer)
{
    DBGridItem = new QTableView(page);
    DBGridItem->setObjectName(QStringLiteral("DBGridItem"));
    model_ = new OrderLinesModel(DBGridItem);
    DBGridItem->setModel(model_);
    DBGridItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridItem->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridItem->setMinimumHeight(120);
    outer->addWidget(DBGridItem, 1);
}

void OrderLinesList::showLines(const QList<OrderLine>& lines)
{
    lines_ = lines;
    model_->setLines(lines_);
    if (!lines_.isEmpty()) {
        // Selecting a row sends the view's selection signals at once; the flag lets their handlers
        // tell this from the user's own move.
        refreshing_ = true;
        DBGridItem->selectRow(lines_.size() - 1);
        refreshing_ = false;
    }
}

const OrderLine* OrderLinesList::at(int row) const
{
    // The pointer leads into lines_, so it must not be kept past the next showLines().
    return row >= 0 && row < lines_.size() ? &lines_.at(row) : nullptr;
}

int OrderLinesList::currentRow() const { return DBGridItem->currentIndex().row(); }

void OrderLinesList::setSizeTitles(const QStringList& titles) { model_->setSizeTitles(titles); }
