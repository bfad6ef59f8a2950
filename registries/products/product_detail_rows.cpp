/*
 * Keeps the size, price and colour rows of products in three in-memory maps keyed by company,
 * class and sequence, and shows one product's rows in a Qt table model. loadAll() and reload()
 * both go through read(), which fills the maps; rows() hands out a reference into them, and show()
 * stores the address it is given as a bare pointer. A typed cell goes from setData() to the write
 * callback, and the model does not change the row itself. After a load, reload or clear that
 * pointer may no longer be valid, so show() has to be given the rows again.
 */
#include "registries/products/product_detail_rows.h"

#include "data/shared_query.h"
#include "platform/core/money.h"

#include <QLocale>
#include <QSqlQuery>

namespace {
// The names in keys must stay in the order company, class, sequence, since read() takes them by
// position. The text in order is added straight after the keys in the order by clause, so it
// starts with a comma; empty means the rows are not sorted.
struct DetailTableInfo {
    const char* table;
    const char* keys; // company, class, sequence
    const char* order;
};

DetailTableInfo detailTableInfo(ProductDetailRows::Kind kind)
{
    switch (kind) {
    case ProductDetailRows::Kind::Sizes:
        return {"TAMPRO", "CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA", ", SEQUENCIATAM"};
    case ProductDetailRows::Kind::Colours:
        return {"CORPRO", "CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA", ", SEQUENCIACOR"};
    case ProductDetailRows::Kind::Prices:
        break;
    }
    return {"PREPRO", "LINHA, CLASSE, SEQ", ""};
}

// rows() returns a reference, so a product without rows needs an empty vector that outlives the
// call.
const std::vector<ProductDetailRows::Row> kNoDetailRows;
}

ProductDetailRows::ProductDetailRows(QSqlDatabase transfer) : db_(std::move(transfer)) {}

// This order decides the select list in read(), the positions inside a Row and the indexes the
// model keeps in fieldIndex_.
const QStringList& ProductDetailRows::fields(Kind kind)
{
    static const QStringList sizes{QStringLiteral("SEQUENCIATAM"), QStringLiteral("TAMANHO"), QStringLiteral("QTDVEN")};
    static const QStringList prices{QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")};
    static const QStringList colours{QStringLiteral("SEQUENCIACOR"), QStringLiteral("DESCRICAO")};
    return kind == Kind::Sizes ? sizes : kind == Kind::Prices ? prices : colours;
}

// A null key replaces the whole map, a given one just that product's entry. The rows are collected
// in a separate table first, so a query that throws leaves the stored map as it was.
void ProductDetailRows::read(Kind kind, const ProductKey* only)
{
    const DetailTableInfo info = detailTableInfo(kind);
    const QString keys = QString::fromLatin1(info.keys);
    QString sql = QStringLiteral("select ") + keys + QStringLiteral(", ") + fields(kind).join(QStringLiteral(", "))
        + QStringLiteral(" from ") + QString::fromLatin1(info.table);
    QVariantMap params;
    if (only) {
        // The key columns have other names in the price table, so they are split out of the same
        // text the select uses. For prices the clause becomes LINHA = :KqRep and CLASSE = :KqCla
        // and SEQ = :KqSeq.
        const QStringList k = keys.split(QStringLiteral(", "));
        sql += QStringLiteral(" where ") + k.at(0) + QStringLiteral(" = :KqRep and ") + k.at(1)
            + QStringLiteral(" = :KqCla and ") + k.at(2) + QStringLiteral(" = :KqSeq");
        params = {{QStringLiteral("KqRep"), only->company}, {QStringLiteral("KqCla"), only->classCode},
                  {QStringLiteral("KqSeq"), only->seq}};
    }
    if (info.order[0] != '\0')
        sql += QStringLiteral(" order by ") + keys + QString::fromLatin1(info.order);
    QSqlQuery q = Sql::exec(db_, sql, params);
    q.setForwardOnly(true);
    Table fresh;
    const int width = int(fields(kind).size());
    while (q.next()) {
        Row r;
        r.reserve(std::size_t(width));
        // Columns 0 to 2 are the key, so field i is read from 3 + i: for sizes, TAMANHO is field 1
        // and comes from column 4.
        for (int i = 0; i < width; ++i)
            r.push_back(q.value(3 + i));
        fresh[Key{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}].push_back(std::move(r));
    }
    Table& t = table(kind);
    if (!only) {
        t = std::move(fresh);
        return;
    }
    const Key key{only->company, only->classCode, only->seq};
    // No entry in the result means the product has no rows left, so its old entry is erased;
    // otherwise deleted rows would still be shown.
    auto it = fresh.find(key);
    if (it == fresh.end())
        t.erase(key);
    else
        t[key] = std::move(it->second);
}

void ProductDetailRows::loadAll()
{
    // Each map is replaced as soon as its table is read, so a failure on the second table leaves
    // the first one new and the others old. The counter goes up after the three reads have
    // succeeded.
    for (Kind k : {Kind::Sizes, Kind::Prices, Kind::Colours})
        read(k, nullptr);
    ++loads_;
}

void ProductDetailRows::reload(const ProductKey& key)
{
    for (Kind k : {Kind::Sizes, Kind::Prices, Kind::Colours})
        read(k, &key);
}

void ProductDetailRows::clear()
{
    for (Table& t : tables_)
        t.clear();
}

const std::vector<ProductDetailRows::Row>& ProductDetailRows::rows(Kind kind, const ProductKey& key) const
{
    const Table& t = tables_[int(kind)];
    const auto it = t.find(Key{key.company, key.classCode, key.seq});
    return it == t.end() ? kNoDetailRows : it->second;
}

ProductDetailModel::ProductDetailModel(ProductDetailRows::Kind kind, QList<Column> columns, QStringList editable,
                                       Write write, QObject* parent)
    : QAbstractTableModel(parent), kind_(kind), columns_(std::move(columns)), write_(std::move(write))
{
    // A column whose field is not one of this kind's fields gets index -1 here, and data() then
    // leaves its cells blank.
    for (const Column& c : columns_)
        fieldIndex_.append(int(ProductDetailRows::fields(kind_).indexOf(c.field)));
    // The names are stored in upper case while flags() looks up a column's field as it was given,
    // so an editable column must have its field in upper case.
    for (const QString& f : editable)
        editable_.insert(f.toUpper());
}

void ProductDetailModel::show(const std::vector<ProductDetailRows::Row>* rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

QVariantMap ProductDetailModel::rowAt(int row) const
{
    QVariantMap m;
    if (!rows_ || row < 0 || row >= int(rows_->size()))
        return m;
    const QStringList& f = ProductDetailRows::fields(kind_);
    const ProductDetailRows::Row& r = (*rows_)[std::size_t(row)];
    for (int i = 0; i < int(f.size()); ++i)
        m.insert(f.at(i), r[std::size_t(i)]);
    return m;
}

int ProductDetailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_ ? 0 : int(rows_->size());
}

int ProductDetailModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ProductDetailModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !rows_ || index.row() >= int(rows_->size()))
        return {};
    const int f = fieldIndex_.value(index.column(), -1);
    if (f < 0)
        return {};
    const QVariant& v = (*rows_)[std::size_t(index.row())][std::size_t(f)];
    if (v.isNull())
        return {};
    // Tested before the double case so that a price is formatted by Money whatever numeric type
    // the driver returned. The edit role gets the same text as the display role.
    if (columns_.at(index.column()).field == QLatin1String("PRECO"))
        return Money::fromVariant(v).toString(2, true);
    // Brazilian format with two decimals: 12.5 is shown as 12,50.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    return v.toString();
}

QVariant ProductDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ProductDetailModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columns_.size() && editable_.contains(columns_.at(index.column()).field))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ProductDetailModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !write_)
        return false;
    // The row is copied into a map before the callback runs, because the callback may have the
    // rows read again and so replace what rows_ points to.
    const QVariantMap row = rowAt(index.row());
    if (row.isEmpty())
        return false;
    return write_(row, columns_.at(index.column()).field, value);
}
