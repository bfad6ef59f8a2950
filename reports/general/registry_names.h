#pragma once
// The names of registry rows that a report joins to its rows in memory (the main and transfer
// databases cannot be joined).
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSqlQuery;

namespace reports {

class ReportRun;

class ReportTable;

// The rows a statement returns into the table's declared columns, its fields named in upper case
// as the layouts read them (a field the table does not declare is refused).
void readRows(QSqlQuery& q, ReportTable& into);

// "CIDADE in (...) or CIDADE in (...)": the cities bound into `params` in slices the engine
// takes; the whole text of each city compared exactly.
QString cityCondition(const QStringList& cities, QVariantMap& params);

} // namespace reports
