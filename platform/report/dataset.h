#pragma once
// The rows a report reads. A data band walks its dataset from the first row to the last;
// every other dataset is read at the row it stands on. Field names are matched without regard
// to case. The adapters do not own what they wrap.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

class QSqlQuery;
class QSqlQueryModel;

namespace report {

class Dataset {
public:
    virtual ~Dataset() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // Case-insensitive; -1 when there is no such field.
    virtual int fieldIndex(const QString& name) const;
    // The current row's value; an invalid QVariant when there is no current row.
    virtual QVariant value(int index) const = 0;
    QVariant value(const QString& name) const;

    virtual bool hasRow() const = 0;
    // Moves to the first row; false when there are no rows.
    virtual bool first() = 0;
    // Moves to the next row; false at the last row, where the dataset stays.
    virtual bool next() = 0;
    // Moves to the previous row; false at the first row, where the dataset stays.
    virtual bool previous() = 0;
};

// Rows walked by their position, from 0 to rows() - 1.
class IndexedDataset : public Dataset {
public:
    bool hasRow() const override { return row_ >= 0 && row_ < rows(); }
    bool first() override
    {
        row_ = rows() > 0 ? 0 : -1;
        return row_ == 0;
    }
    bool next() override
    {
        if (row_ + 1 >= rows())
            return false;
        ++row_;
        return true;
    }
    bool previous() override
    {
        if (row_ <= 0)
            return false;
        --row_;
        return true;
    }

protected:
    virtual int rows() const = 0;
    int row_ = -1; // the current row; -1 none
};

// A table in memory: named columns and rows of values.
class MemoryDataset : public IndexedDataset {
public:
    MemoryDataset() = default;
    explicit MemoryDataset(const QStringList& columns);

    void setColumns(const QStringList& columns);
    void addRow(const QVariantList& values);  // missing trailing values are null
    void clear();                              // rows only
    int rowCount() const { return int(rows_.size()); }
    int currentRow() const { return row_; }
    void setCurrentRow(int row);

    int fieldCount() const override { return int(columns_.size()); }
    QString fieldName(int index) const override { return columns_.value(index); }
    int fieldIndex(const QString& name) const override;
    using Dataset::value;
    QVariant value(int index) const override;

protected:
    int rows() const override { return int(rows_.size()); }

private:
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
};

// A query's result, read in place: a band walks the query itself and leaves it on its last row;
// a query no band walks is read at the row it stands on. A walked query must not be forward-only
// (groups look one row ahead and back).
class SqlQueryDataset : public Dataset {
public:
    explicit SqlQueryDataset(QSqlQuery& query);

    int fieldCount() const override;
    QString fieldName(int index) const override;
    int fieldIndex(const QString& name) const override;
    using Dataset::value;
    QVariant value(int index) const override;
    bool hasRow() const override;
    bool first() override;
    bool next() override;
    bool previous() override;

private:
    void refresh() const;
    QSqlQuery& query_;
    mutable QString statement_;
    mutable QStringList names_;
    mutable bool known_ = false;
};

// A QSqlQueryModel's rows (fetched further as the band walks on).
class SqlModelDataset : public Dataset {
public:
    explicit SqlModelDataset(QSqlQueryModel& model);

    int fieldCount() const override;
    QString fieldName(int index) const override;
    using Dataset::value;
    QVariant value(int index) const override;
    bool hasRow() const override;
    bool first() override;
    bool next() override;
    bool previous() override;
    int currentRow() const { return row_; }

private:
    QSqlQueryModel& model_;
    int row_ = -1;
};

} // namespace report
