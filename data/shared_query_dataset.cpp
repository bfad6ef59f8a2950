/*
 * Shows the rows of a query that other code also uses to a report; column lookups go through a
 * cache of names tied to the statement text.
 */
#include "data/shared_query_dataset.h"

#include <QSqlRecord>

SharedQueryDataset::SharedQueryDataset(SharedQuery& query) : query_(query) {}

void SharedQueryDataset::refresh() const
{
    // The shared query is reused with other statements between prints: names follow its text.
    if (known_ && statement_ == query_.sql())
        return;
    names_.clear();
    index_.clear();
    const QSqlRecord rec = query_.raw().record();
    for (int i = 0; i < rec.count(); ++i) {
        names_ << rec.fieldName(i);
        // Lookups ignore case because both sides are lowered; of two columns with one name, the
        // later wins.
        index_.insert(rec.fieldName(i).toLower(), i);
    }
    statement_ = query_.sql();
    // While the query is closed this stays false, so the next call reads the names again.
    known_ = query_.isOpen();
}

int SharedQueryDataset::fieldCount() const
{
    refresh();
    return int(names_.size());
}

QString SharedQueryDataset::fieldName(int index) const
{
    refresh();
    return names_.value(index);
}

int SharedQueryDataset::fieldIndex(const QString& name) const
{
    refresh();
    return index_.value(name.toLower(), -1);
}

QVariant SharedQueryDataset::value(int index) const
{
    if (!query_.hasRow())
        return {};
    return query_.raw().value(index);
}

bool SharedQueryDataset::previous()
{
    const int row = query_.rowIndex();
    return row > 0 && query_.seek(row - 1);
}
