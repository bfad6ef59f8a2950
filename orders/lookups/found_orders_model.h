#pragma once
#include "orders/lookups/order_finder.h"

#include <QAbstractTableModel>
#include <initializer_list>
#include <utility>

// The order finders' lists in a grid: the columns each window shows, cancelled orders in red.
class FoundOrdersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field { Sel, Pedido, Nf, DataPedido, ValorPedido, OrdCom, PedRep, Representada, Cliente, Condicao, DataEntrega, DesMul };
    struct Column {
        Field field;
        QString title;
    };
    // The columns of `fields` in that order under their usual titles, `titles` naming others.
    static QList<Column> columns(std::initializer_list<Field> fields,
                                 std::initializer_list<std::pair<Field, QString>> titles = {});
    explicit FoundOrdersModel(QList<Column> columns, QObject* parent = nullptr);

    void setRows(QList<FoundOrder> rows);
    const QList<FoundOrder>& rows() const { return rows_; }
    // The row, or nullptr past the list.
    const FoundOrder* row(int i) const { return i >= 0 && i < rows_.size() ? &rows_.at(i) : nullptr; }
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<Column> columns_;
    QList<FoundOrder> rows_;
};
