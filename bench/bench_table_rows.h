#pragma once
// The rows a run wrote into some tables, kept to insert them again bare: the baseline of the
// imports.
#include "data/shared_query.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace kqbench {

class TableRows {
public:
    bool isEmpty() const { return rows_.isEmpty(); }

    // Every row of each table, with its column names.
    void read(const QSqlDatabase& db, const QStringList& tables)
    {
        rows_.clear();
        for (const QString& table : tables) {
            QSqlQuery q = Sql::exec(db, QStringLiteral("select * from %1").arg(table));
            QStringList names;
            for (int i = 0; i < q.record().count(); ++i)
                names << q.record().fieldName(i);
            QList<QVariantList> list;
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < names.size(); ++i)
                    row << q.value(i);
                list << row;
            }
            rows_.append({table, {names, list}});
        }
    }

    // The rows inserted in one transaction, one prepared statement a table; milliseconds.
    double insertBareMs(const QSqlDatabase& db) const
    {
        QElapsedTimer timer;
        timer.start();
        TxGuard tx(db);
        for (const auto& [table, data] : rows_) {
            Sql::Prepared insert(tx.db(), Sql::insertSql(table, data.first));
            for (const QVariantList& row : data.second)
                insert.run(row);
        }
        tx.commit();
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    QList<QPair<QString, QPair<QStringList, QList<QVariantList>>>> rows_;
};

} // namespace kqbench
