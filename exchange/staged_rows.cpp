#include "exchange/staged_rows.h"

#include "data/shared_query.h"

#include <QSqlRecord>

namespace StagedRows {

QVariantMap rowOf(const QSqlQuery& q)
{
    QVariantMap out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        out.insert(r.fieldName(i).toUpper(), q.value(i));
    return out;
}

QList<QVariantMap> rowsOf(const QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    QList<QVariantMap> out;
    QSqlQuery q = Sql::exec(db, sql, params);
    while (q.next())
        out << rowOf(q);
    return out;
}

void insert(QSqlDatabase& db, const QString& table, const QVariantMap& row)
{
    Sql::exec(db, Sql::insertSql(table, row.keys()), row);
}

void insertAll(QSqlDatabase& db, const QString& table, const QList<QVariantMap>& rows)
{
    if (rows.isEmpty())
        return;
    Sql::Prepared statement(db, Sql::insertSql(table, rows.first().keys()));
    for (const QVariantMap& row : rows)
        statement.run(row.values());
}

} // namespace StagedRows
