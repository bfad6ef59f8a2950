#pragma once
#include "registries/customers/customer_debts.h"

#include <QAbstractTableModel>
#include <QSqlRecord>
#include <vector>

class SharedQuery;

// The debts grid's rows: QDebCli's rows read into memory at refresh(), every grid cell
// editable. A posted cell goes to DEBCLI through CustomerDebts::Edit; then that row is read
// again by its key and the grid stays on it (rowMoved), as after a post in the grid; the list
// is re-sorted at the next load. A refused value shows its message and the cell keeps the
// stored value.
class DebtsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DebtsModel(SharedQuery& query, CustomerDebts& debts, QObject* parent = nullptr);

    void refresh();
    // The row of instalment (representada, seq), -1 when the list does not hold it.
    int rowOf(int representada, int seq) const;
    int representada(int row) const;
    int seq(int row) const;
    QVariant field(int row, const QString& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void rowMoved(int row);

private:
    QString cellText(int row, int column) const;
    // The row as stored now under its key, in place of the one shown.
    void reread(int row, int representada, int seq);
    SharedQuery& q_;
    CustomerDebts& debts_;
    std::vector<QSqlRecord> rows_;
};
