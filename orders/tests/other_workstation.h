#pragma once
// Another workstation on the test's database: a second connection of its own, with its own
// transactions, for what the other workstations write and see meanwhile.
#include "data/shared_query.h"
#include "testsupport/test_db.h"

#include <QSqlDatabase>
#include <QtTest>

class OtherWorkstation {
public:
    explicit OtherWorkstation(TestDb& db, const QString& name = QStringLiteral("kq_other_workstation"))
        : name_(name)
    {
        db_ = QSqlDatabase::cloneDatabase(db.dm().db(DbId::Main), name_);
        if (!db_.open())
            qFatal("second connection: %s", qPrintable(db_.lastError().text()));
    }
    ~OtherWorkstation()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // committed at once (no transaction of its own is left open)
    void exec(const QString& sql, const QVariantMap& params = {}) { Sql::exec(db_, sql, params); }
    QVariant scalar(const QString& sql, const QVariantMap& params = {}) { return Sql::scalar(db_, sql, params); }
    // the transactions the given connection holds open now, as the server sees them
    int openTransactionsOf(const QSqlDatabase& theirs)
    {
        const QVariant id = Sql::scalar(theirs, QStringLiteral("select current_connection from rdb$database"));
        return scalar(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = :A"),
                      {{QStringLiteral("A"), id}}).toInt();
    }

private:
    QString name_;
    QSqlDatabase db_;
};
