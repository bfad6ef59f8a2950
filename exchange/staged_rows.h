#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

// Rows of the phone files read by column name (upper case, as the files spell them in any
// case), and rows written by the columns a map names. Throw DbError.
namespace StagedRows {
QVariantMap rowOf(const QSqlQuery& q);
QList<QVariantMap> rowsOf(const QSqlDatabase& db, const QString& sql, const QVariantMap& params = {});
void insert(QSqlDatabase& db, const QString& table, const QVariantMap& row);
// Rows whose maps name the same columns, through one statement prepared for them all.
void insertAll(QSqlDatabase& db, const QString& table, const QList<QVariantMap>& rows);
} // namespace StagedRows
