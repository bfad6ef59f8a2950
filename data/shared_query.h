#pragma once
#include "data/schema_catalogue.h"
#include "platform/core/money.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <memory>
#include <vector>

// One of the data module's shared queries (`QCli`, `QRep`…): the SQL text is set before
// each use, values enter only as named parameters, and the query keeps a current row that
// look-up windows leave on the chosen record for their callers.
class SharedQuery {
public:
    SharedQuery(QString name, DbId db, QString designTable, std::function<QSqlDatabase()> connection);
    ~SharedQuery();
    SharedQuery(const SharedQuery&) = delete;
    SharedQuery& operator=(const SharedQuery&) = delete;

    const QString& name() const { return name_; }
    DbId database() const { return db_; }
    const QString& designTable() const { return designTable_; }
    QSqlDatabase connection() const { return connection_(); }

    // Sets the text (clears bindings and closes the query).
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void bind(const QString& param, const QVariant& value); // ":Codigo" or "Codigo"
    // Runs a select and stands on its first row (or no row). Throws DbError.
    void open();
    // setSql + binds + open in one call.
    void open(const QString& sql, const QVariantMap& params = {});
    // Runs a statement that returns no rows. Throws DbError.
    void exec();
    void exec(const QString& sql, const QVariantMap& params = {});
    void close();
    bool isOpen() const { return open_; }
    // Closes and lets go of the prepared statement too (the connection is about to close).
    void release();

    // Navigation over the result (scrollable).
    bool hasRow() const { return row_ >= 0; }
    bool isEmpty();
    int rowCount();
    int rowIndex() const { return row_; }
    bool first();
    bool next();
    bool last();
    bool seek(int row);
    // Stands on the first row whose column equals value (case-insensitive for text). False
    // leaves the position unchanged.
    bool locate(const QString& column, const QVariant& value);

    // The current row's values; a null QVariant when there is no row or no such column.
    QVariant value(const QString& column) const;
    QString text(const QString& column, const QString& fallback = {}) const;
    int integer(const QString& column, int fallback = 0) const;
    Money money(const QString& column) const;
    QSqlRecord record() const;
    // Whether the open statement has the column (no row needed).
    bool hasColumn(const QString& column) const { return columnIndex(column) >= 0; }

    QSqlQuery& raw() { return *q_; }

private:
    friend class ReadGuard;
    void prepare();
    // Throws the failure with `sentence`; the query's name goes to the log.
    [[noreturn]] void fail(const QString& sentence, const QSqlError& e) const;
    // Fetches the rows not yet fetched, so the result stays whole once its transaction ends.
    void fetchRest();
    // Throws, the query closed, when the last fetch failed.
    void throwOnFetchFailure();
    // Whether the statement prepared last can run the text again: prepared inside the
    // transaction of the TxGuard still in force on its connection (see transactionSerial).
    bool canReuse(const QSqlDatabase& db) const;
    // The column's position in the open statement, -1 when none; found once per name and
    // statement (a whole record per value had cost every read of a wide row).
    int columnIndex(const QString& column) const;
    QString name_;
    DbId db_;
    QString designTable_;
    std::function<QSqlDatabase()> connection_;
    QString sql_;
    QVariantMap binds_;
    std::unique_ptr<QSqlQuery> q_;
    QString preparedSql_;     // the text q_ was prepared with
    quint64 preparedIn_ = 0;  // the transaction it was prepared in (0: none)
    bool open_ = false;
    int row_ = -1;
    mutable QSqlRecord fields_;
    mutable QHash<QString, int> columns_;
    mutable bool fieldsRead_ = false;
};

// Statements outside the shared queries (work queries, saves in a transaction). Throw DbError;
// RecordInUse (data/record_in_use.h) when another workstation held the row past the lock wait.
namespace Sql {
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantMap& params = {});
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantMap& params = {});
// The next row of a query; false when there is none. A fetch that failed (a row another
// workstation holds, read "with lock") throws, as RecordInUse where it was that: never "no row".
bool next(QSqlQuery& q);
// "insert into T (A, B) values (:A, :B)" from the column list.
QString insertSql(const QString& table, const QStringList& columns);
// The named parameter `param` as the pattern of a "like": the driver would give it the width of
// the column it is compared with, and a value of the column's full width with its "%" around
// it is wider (a string truncation, the search failing), so it is cast wide.
QString likePattern(const QString& param);

// A statement prepared once and run for many rows (the rows of an import): the engine compiles
// it once. Values are bound by position, in the order the statement names its parameters.
// Prepare it inside the transaction that runs it and drop it with that transaction: run outside
// one, a select keeps the snapshot of its first run (the driver's own transaction stays open
// with the statement), so later runs miss rows stored since. Throws DbError.
class Prepared {
public:
    Prepared(const QSqlDatabase& db, const QString& sql);
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    void bind(int position, const QVariant& value) { q_.bindValue(position, value); }
    // Runs with the values bound; a select stands before its first row.
    QSqlQuery& run();
    QSqlQuery& run(const QVariantList& values);
    // The first column of the first row, null when there is none.
    QVariant scalar(const QVariantList& values);

private:
    QSqlQuery q_;
};
}

// A multi-statement save: begins a transaction, rolls back unless commit() was called.
// Each guard's transaction has a serial of its own while it is in force on its connection.
// Its statements wait at most Firebird::kLockTimeoutSeconds for a row another workstation
// holds, then throw RecordInUse; its reads see its snapshot and never wait.
class TxGuard {
public:
    explicit TxGuard(QSqlDatabase db);
    ~TxGuard();
    TxGuard(const TxGuard&) = delete;
    TxGuard& operator=(const TxGuard&) = delete;
    void commit();
    QSqlDatabase& db() { return db_; }

    // The serial of the guard's transaction in force on the connection; 0 when none.
    static quint64 transactionSerial(const QString& connectionName);

private:
    void releaseFailedTransaction();
    void end();
    QSqlDatabase db_;
    quint64 serial_ = 0;
    bool done_ = false;
};

// The reads of one use (a print: its header, rows and registries) seen from one snapshot per
// connection, in one transaction each instead of one per statement: begun on each connection
// not already in a transaction (a caller's stays in force and is read through), ended when
// the guard goes or end() is called. It writes nothing of its own, so it is committed. The
// shared queries opened in it fetch their remaining rows before it ends: the driver's cursor
// ends with its transaction, and a later step would have found the result cut short. Keep it
// to the reads: no message or event loop while it is in force.
class ReadGuard {
public:
    explicit ReadGuard(const QList<QSqlDatabase>& connections);
    ~ReadGuard();
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;
    // Never throws: the reads are done, a failed end is the connection's to report next.
    void end();

private:
    struct Own {
        std::unique_ptr<TxGuard> tx;
        quint64 serial = 0;
    };
    std::vector<Own> own_;
};

// A new key as last + 1, read inside the saving transaction; `insert` runs the statements
// with that key. A unique violation (another workstation took it) rolls back, waits a short
// random time that grows with each try, and tries again in a new transaction, up to `tries`
// times; then DbError.
int saveWithNextKey(QSqlDatabase db, const QString& table, const QString& keyColumn,
                    const std::function<void(QSqlDatabase&, int key)>& insert, int tries = 50,
                    const QString& where = {}, const QVariantMap& whereParams = {});
// Inside saveWithNextKey's `insert`: statements whose failure is no clash of the new key (the
// rows saved beside it); a unique violation there ends the save with its own error instead of
// taking another key.
void apartFromKey(const std::function<void()>& work);
