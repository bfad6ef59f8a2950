#pragma once
// A report dataset over one of the shared queries: a data band walks the shared query itself,
// so a hook reading the query (QImpPed in a before-print step) sees the row being printed.
#include "data/shared_query.h"
#include "platform/report/dataset.h"

class SharedQueryDataset : public report::Dataset {
public:
    explicit SharedQueryDataset(SharedQuery& query);

    int fieldCount() const override;
    QString fieldName(int index) const override;
    int fieldIndex(const QString& name) const override;
    using report::Dataset::value;
    QVariant value(int index) const override;
    bool hasRow() const override { return query_.hasRow(); }
    bool first() override { return query_.first(); }
    bool next() override { return query_.next(); }
    bool previous() override;

    SharedQuery& query() { return query_; }

private:
    void refresh() const;
    SharedQuery& query_;
    mutable QString statement_;
    mutable QStringList names_;
    mutable QHash<QString, int> index_;
    mutable bool known_ = false;
};
