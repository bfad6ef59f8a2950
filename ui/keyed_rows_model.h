#pragma once
#include "data/keyed_cell_edit.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>

class SharedQuery;

// The rows of one table in a grid, corrected in place: a cell's text goes through the table's
// KeyedCellEdit, and the row is read again by its key, so the grid shows what was stored.
// A refused text changes nothing; its reason is shown in the message window.
class KeyedRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int decimals = -1;          // money and quantities: places shown ("##,###,##0.00" = 2)
        bool editable = true;
        Qt::Alignment alignment = {};
    };

    KeyedRowsModel(KeyedCellEdit edit, QList<Column> columns, QObject* parent = nullptr);

    // The rows of `query` from its first to its last; the query is left where it stood.
    void load(SharedQuery& query);
    // Rows read elsewhere, written back through `db`.
    void setRows(QList<QSqlRecord> rows, QSqlDatabase db);
    void setDecimals(const QString& field, int decimals);

    const QSqlRecord& record(int row) const { return rows_.at(row); }
    QVariant field(int row, const QString& name) const;
    // The row's key under the catalogue's names.
    QVariantMap key(int row) const;
    int columnOf(const QString& field) const;
    const QList<Column>& columns() const { return columns_; }
    QString cellText(int row, int column) const;
    const KeyedCellEdit& edit() const { return edit_; }

    // Writes one cell as setData does; false (with its message shown) when refused.
    bool writeCell(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A cell was written (the row read again).
    void written(int row, const QString& field);

private:
    // The row as stored now under `key`, in place of the one shown.
    void reread(int row, const QVariantMap& key);

    KeyedCellEdit edit_;
    QList<Column> columns_;
    QList<QSqlRecord> rows_;
    QSqlDatabase db_;
};
