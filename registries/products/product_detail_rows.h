#pragma once
#include "registries/products/product_store.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

// The sizes, colours and price rows of every product, read once as whole tables and handed out
// per product, so moving along a product list reads nothing. A change to one product's rows
// reads those rows again.
class ProductDetailRows {
public:
    enum class Kind { Sizes, Prices, Colours };
    using Row = std::vector<QVariant>;

    explicit ProductDetailRows(QSqlDatabase transfer);

    // The three whole tables. Throws DbError.
    void loadAll();
    // One product's rows of the three tables again. Throws DbError.
    void reload(const ProductKey& key);
    void clear();

    // The product's rows, sizes and colours in number order, prices as stored.
    const std::vector<Row>& rows(Kind kind, const ProductKey& key) const;
    // The columns of a row, in its order.
    static const QStringList& fields(Kind kind);
    // Whole-table reads so far.
    int loads() const { return loads_; }

private:
    using Key = std::tuple<int, int, int>;
    using Table = std::map<Key, std::vector<Row>>;
    void read(Kind kind, const ProductKey* only);
    Table& table(Kind kind) { return tables_[int(kind)]; }

    QSqlDatabase db_;
    Table tables_[3];
    int loads_ = 0;
};

// A side grid over one product's rows: cells of the editable columns are written through
// `write` (the row before the change, the column, the value typed); a refused write leaves the
// row as it was.
class ProductDetailModel : public QAbstractTableModel {
public:
    struct Column {
        QString field;
        QString title;
    };
    using Write = std::function<bool(const QVariantMap& row, const QString& field, const QVariant& value)>;

    ProductDetailModel(ProductDetailRows::Kind kind, QList<Column> columns, QStringList editable, Write write,
                       QObject* parent = nullptr);

    // The rows shown (owned by the ProductDetailRows); null shows none.
    void show(const std::vector<ProductDetailRows::Row>* rows);
    // The row as a map of its columns; empty when out of range.
    QVariantMap rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    ProductDetailRows::Kind kind_;
    QList<Column> columns_;
    QList<int> fieldIndex_;
    QSet<QString> editable_;
    Write write_;
    const std::vector<ProductDetailRows::Row>* rows_ = nullptr;
};
