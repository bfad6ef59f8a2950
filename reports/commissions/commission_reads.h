#pragma once
// The statements a commission report reads: through the frame's run when there is one (counted
// there, so a test sees that a run's statements do not grow with its rows), else straight on
// the data module's connections.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"

#include <QSqlQuery>

class CommissionReads {
public:
    explicit CommissionReads(TDMTab& dm, reports::ReportRun* run = nullptr) : dm_(dm), run_(run) {}
    TDMTab& dm() const { return dm_; }
    // Throws DbError.
    QSqlQuery exec(DbId db, const QString& sql, const QVariantMap& params = {}) const
    {
        return run_ ? run_->exec(db, sql, params) : Sql::exec(dm_.db(db), sql, params);
    }
    // A write run once per row with that row's values (see ReportRun::prepare). Throws DbError.
    std::unique_ptr<Sql::Prepared> prepare(DbId db, const QString& sql) const
    {
        return run_ ? run_->prepare(db, sql) : std::make_unique<Sql::Prepared>(dm_.db(db), sql);
    }

private:
    TDMTab& dm_;
    reports::ReportRun* run_;
};
