/*
 * Gives reports one way to read rows from memory, from a query or from a query model. A name is
 * first resolved to a column index and the value is then read at the current row. The memory and
 * model adapters keep their own row number, while the query adapter uses the query's own position,
 * so moving the query elsewhere moves the dataset too.
 */
#include "platform/report/dataset.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace report {

int Dataset::fieldIndex(const QString& name) const
{
    const int n = fieldCount();
    for (int i = 0; i < n; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::value(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? QVariant() : value(i);
}

// ---- MemoryDataset

MemoryDataset::MemoryDataset(const QStringList& columns)
{
    setColumns(columns);
}

void MemoryDataset::setColumns(const QStringList& columns)
{
    columns_ = columns;
    index_.clear();
    // The keys are lower case to match the lookup in fieldIndex. If two columns share a name, the
    // later one replaces the earlier in the index.
    for (int i = 0; i < columns.size(); ++i)
        index_.insert(columns.at(i).toLower(), i);
    // The old rows were laid out for the old columns, so they go too.
    rows_.clear();
    row_ = -1;
}

void MemoryDataset::addRow(const QVariantList& values)
{
    QVariantList row = values;
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_.push_back(std::move(row));
    // The first row added becomes the current one; later rows do not move the position.
    if (row_ < 0)
        row_ = 0;
}

void MemoryDataset::clear()
{
    rows_.clear();
    row_ = -1;
}

void MemoryDataset::setCurrentRow(int row)
{
    // A position out of range leaves no current row instead of the nearest one.
    row_ = (row >= 0 && row < int(rows_.size())) ? row : -1;
}

int MemoryDataset::fieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

QVariant MemoryDataset::value(int index) const
{
    if (!hasRow() || index < 0)
        return {};
    return rows_[size_t(row_)].value(index);
}

// ---- SqlQueryDataset

SqlQueryDataset::SqlQueryDataset(QSqlQuery& query) : query_(query) {}

void SqlQueryDataset::refresh() const
{
    // A layout may re-run the query with another statement between two reads.
    const QString stmt = query_.executedQuery();
    // The names are read again only when the statement text changes. known_ tells a first call
    // from a cached empty statement.
    if (known_ && stmt == statement_)
        return;
    statement_ = stmt;
    names_.clear();
    const QSqlRecord rec = query_.record();
    for (int i = 0; i < rec.count(); ++i)
        names_ << rec.fieldName(i);
    known_ = true;
}

int SqlQueryDataset::fieldCount() const
{
    refresh();
    return int(names_.size());
}

QString SqlQueryDataset::fieldName(int index) const
{
    refresh();
    return names_.value(index);
}

int SqlQueryDataset::fieldIndex(const QString& name) const
{
    refresh();
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlQueryDataset::value(int index) const
{
    if (!query_.isValid() || index < 0)
        return {};
    return query_.value(index);
}

bool SqlQueryDataset::hasRow() const
{
    return query_.isValid();
}

bool SqlQueryDataset::first()
{
    return query_.isActive() && query_.first();
}

bool SqlQueryDataset::next()
{
    if (!query_.isValid())
        return false;
    if (query_.next())
        return true;
    // A failed next leaves the query past its last row, where it has no values; last() brings it
    // back so the row stays readable.
    query_.last();
    return false;
}

bool SqlQueryDataset::previous()
{
    if (!query_.isValid())
        return false;
    if (query_.previous())
        return true;
    // The mirror case: a failed previous stands before the first row.
    query_.first();
    return false;
}

// ---- SqlModelDataset

SqlModelDataset::SqlModelDataset(QSqlQueryModel& model) : model_(model)
{
    if (model_.rowCount() > 0)
        row_ = 0;
}

int SqlModelDataset::fieldCount() const
{
    return model_.columnCount();
}

QString SqlModelDataset::fieldName(int index) const
{
    return model_.record().fieldName(index);
}

QVariant SqlModelDataset::value(int index) const
{
    if (!hasRow() || index < 0 || index >= model_.columnCount())
        return {};
    // EditRole asks for the stored value rather than a text made for display.
    return model_.data(model_.index(row_, index), Qt::EditRole);
}

bool SqlModelDataset::hasRow() const
{
    // The row count is asked afresh, so a model that has shrunk below row_ counts as having no
    // row.
    return row_ >= 0 && row_ < model_.rowCount();
}

bool SqlModelDataset::first()
{
    row_ = model_.rowCount() > 0 ? 0 : -1;
    return row_ == 0;
}

bool SqlModelDataset::next()
{
    if (row_ < 0)
        return false;
    // The model loads its rows in batches, so the last loaded row may not be the last of the
    // result. More are fetched before giving up.
    if (row_ + 1 >= model_.rowCount() && model_.canFetchMore())
        model_.fetchMore();
    if (row_ + 1 >= model_.rowCount())
        return false;
    ++row_;
    return true;
}

bool SqlModelDataset::previous()
{
    if (row_ <= 0)
        return false;
    --row_;
    return true;
}

} // namespace report
