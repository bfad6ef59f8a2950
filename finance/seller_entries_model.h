#pragma once
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <vector>

class SellerEntries;
class SharedQuery;

// The entry grid's rows: QDebCre's rows read into memory at refresh(), every cell editable. A
// committed cell goes to its DEBCRE row through SellerEntries::edit and the row is read again
// by its ID; a refused text shows its message and the cell keeps the stored value. The blank
// row (appendBlank) stands for the row the grid opens below the last entry: it holds nothing
// and is never stored.
class SellerEntriesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SellerEntriesModel(SharedQuery& query, SellerEntries& entries, QObject* parent = nullptr);

    // Rows as the query holds them; the query's current row is the returned row (-1 on none).
    int refresh();
    // A blank row after the last one; returns its row.
    int appendBlank();
    bool isBlank(int row) const;
    // The row holds an entry date (false for the blank row and for a row out of range).
    bool hasEntryDate(int row) const;
    int id(int row) const; // 0 for the blank row
    int rowOfId(int id) const;
    QVariant field(int row, const QString& name) const;

    // Titles: the full list's captions, or those of a list sorted by `column` (-1 = none).
    void setSortedColumn(int column);
    int sortedColumn() const { return sorted_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The captions of the full list and the one a sorted column shows.
    static QString title(int column, bool sortedByIt);

private:
    QString cellText(int row, int column) const;
    SharedQuery& q_;
    SellerEntries& entries_;
    std::vector<QSqlRecord> rows_;
    bool blank_ = false;
    int sorted_ = -1;
};
