#pragma once
#include "ui/lookup_list_model.h"

#include <QSet>
#include <functional>

// A grid edited in place: a changed cell is written at once through `write` (the row's
// values before the change, the column, the new value); when the write refuses (returns false)
// the grid shows the row as the query still holds it.
class EditableQueryModel : public SharedQueryModel {
    Q_OBJECT
public:
    using Write = std::function<bool(const QVariantMap& row, const QString& field, const QVariant& value)>;

    EditableQueryModel(SharedQuery& query, QList<Column> columns, QStringList editable, Write write,
                       QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The title of the column showing `field` (a refusal names a cell by it).
    QString titleOf(const QString& field) const;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QSet<QString> editable_;
    Write write_;
};
