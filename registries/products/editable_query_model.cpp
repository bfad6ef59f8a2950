/*
 * Makes chosen columns of a query-backed grid editable without storing values itself. flags
 * decides which cells accept an edit; setData collects the row, hands the change to the writer and
 * refreshes the grid from the query.
 */
#include "registries/products/editable_query_model.h"

#include "data/shared_query.h"

#include <QSqlRecord>

EditableQueryModel::EditableQueryModel(SharedQuery& query, QList<Column> columns, QStringList editable, Write write,
                                       QObject* parent)
    : SharedQueryModel(query, std::move(columns), parent), write_(std::move(write))
{
    for (const QString& f : editable)
        editable_.insert(f.toUpper());
}

QString EditableQueryModel::titleOf(const QString& field) const
{
    for (const Column& c : columns())
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c.title;
    return {};
}

Qt::ItemFlags EditableQueryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = SharedQueryModel::flags(index);
    if (index.isValid() && index.column() < columns().size()
        && editable_.contains(columns().at(index.column()).field.toUpper()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditableQueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !write_)
        return false;
    SharedQuery& q = query();
    // The query is shared and may stand on another row, so it is moved to the edited one before
    // the record is read.
    if (!q.seek(index.row()))
        return false;
    const QSqlRecord r = q.record();
    QVariantMap row;
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toUpper(), r.value(i));
    const bool ok = write_(row, columns().at(index.column()).field.toUpper(), value);
    // The writer reopened the query (or left it as it was): show what it holds.
    refresh();
    return ok;
}
