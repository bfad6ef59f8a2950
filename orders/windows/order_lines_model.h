#pragma once
#include "orders/store/order_items_store.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The order's lines as the items grid shows them: each cell's text made when it is painted, so
// a long order costs its lines, not an object per value. Columns: item, product, description,
// complement, typed value, total quantity, unit price, discount, IPI, ST, then the 15 sizes,
// whose titles follow the current line's size grade.
class OrderLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSizeColumn = 10;
    static constexpr int kColumns = kSizeColumn + 15;

    using QAbstractTableModel::QAbstractTableModel;

    void setLines(const QList<OrderLine>& lines);
    // The 15 size titles; empty ones clear the header.
    void setSizeTitles(const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString cellText(const OrderLine& l, int column);

private:
    QList<OrderLine> lines_;
    QStringList sizeTitles_;
};
