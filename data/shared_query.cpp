#include "data/shared_query.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/record_in_use.h"

#include <QMutex>
#include <algorithm>
#include <exception>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlResult>
#include <QThread>

namespace {
// The shared queries opened in each read guard's transactions, by the transaction's serial:
// a serial is a key only while its read guard is in force.
QMutex readsLock;
QHash<quint64, QList<SharedQuery*>> readsInForce;

// What a window says of a shared query that failed: the query's name and the engine's words
// are for the log, never for the user.
const QString kReadFailed = QStringLiteral("NÃO FOI POSSÍVEL LER OS DADOS");
const QString kWriteFailed = QStringLiteral("NÃO FOI POSSÍVEL GRAVAR OS DADOS");

void noteOpenedIn(quint64 serial, SharedQuery* q)
{
    if (serial == 0)
        return;
    const QMutexLocker lock(&readsLock);
    const auto it = readsInForce.find(serial);
    if (it != readsInForce.end() && !it->contains(q))
        it->append(q);
}
}

SharedQuery::SharedQuery(QString name, DbId db, QString designTable, std::function<QSqlDatabase()> connection)
    : name_(std::move(name)), db_(db), designTable_(std::move(designTable)), connection_(std::move(connection))
{
    if (!designTable_.isEmpty())
        sql_ = QStringLiteral("select * from ") + designTable_;
}

SharedQuery::~SharedQuery()
{
    const QMutexLocker lock(&readsLock);
    for (auto& list : readsInForce)
        list.removeAll(this);
}

void SharedQuery::fail(const QString& sentence, const QSqlError& e) const
{
    qWarning("%s: shared query %s", qUtf8Printable(sentence), qUtf8Printable(name_));
    throwDbError(sentence, e);
}

void SharedQuery::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    binds_.clear();
}

void SharedQuery::bind(const QString& param, const QVariant& value)
{
    binds_.insert(param.startsWith(u':') ? param : u':' + param, value);
}

// Qt's Firebird driver ties a prepared statement to the transaction it first ran in: outside
// a caller's transaction a select keeps its own, with the snapshot of its first run, for as long
// as the statement lives (run again, it would not see rows stored since), and a statement
// prepared inside a caller's transaction cannot run once that one has ended. So a statement is
// run again only within the guarded transaction it was prepared in, on the same attachment
// (a re-attachment ends that transaction); otherwise it is prepared anew.
bool SharedQuery::canReuse(const QSqlDatabase& db) const
{
    return q_ && preparedIn_ != 0 && preparedSql_ == sql_ && db.isOpen()
        && TxGuard::transactionSerial(db.connectionName()) == preparedIn_;
}

void SharedQuery::prepare()
{
    const QSqlDatabase db = connection_();
    if (canReuse(db)) {
        // Every value of the last use goes: a parameter this use leaves unbound is null, as in
        // a statement just prepared.
        const qsizetype params = q_->boundValues().size();
        for (qsizetype i = 0; i < params; ++i)
            q_->bindValue(int(i), QVariant());
    } else {
        q_ = std::make_unique<QSqlQuery>(db);
        q_->setForwardOnly(false);
        preparedIn_ = 0;
        if (!q_->prepare(sql_))
            fail(kReadFailed, q_->lastError());
        preparedSql_ = sql_;
        preparedIn_ = TxGuard::transactionSerial(db.connectionName());
    }
    for (auto it = binds_.cbegin(); it != binds_.cend(); ++it)
        q_->bindValue(it.key(), it.value());
}

void SharedQuery::open()
{
    close();
    prepare();
    if (!q_->exec())
        fail(kReadFailed, q_->lastError());
    open_ = true;
    row_ = q_->first() ? 0 : -1;
    // a row is fetched only now: one held with lock by another workstation fails here
    if (row_ < 0 && q_->lastError().isValid()) {
        const QSqlError e = q_->lastError();
        close();
        fail(kReadFailed, e);
    }
    noteOpenedIn(preparedIn_, this);
}

void SharedQuery::fetchRest()
{
    if (!open_ || !q_ || row_ < 0)
        return;
    q_->last();
    q_->seek(row_);
}

void SharedQuery::open(const QString& sql, const QVariantMap& params)
{
    setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        bind(it.key(), it.value());
    open();
}

void SharedQuery::exec()
{
    close();
    prepare();
    if (!q_->exec())
        fail(kWriteFailed, q_->lastError());
    q_->finish();
}

void SharedQuery::exec(const QString& sql, const QVariantMap& params)
{
    setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        bind(it.key(), it.value());
    exec();
}

void SharedQuery::close()
{
    if (q_) {
        q_->finish();
        // kept for the next use of the same text in the same transaction
        if (!canReuse(connection_()))
            q_.reset();
    }
    open_ = false;
    row_ = -1;
    fields_.clear();
    columns_.clear();
    fieldsRead_ = false;
}

void SharedQuery::release()
{
    close();
    q_.reset();
    preparedSql_.clear();
    preparedIn_ = 0;
}

int SharedQuery::columnIndex(const QString& column) const
{
    if (!open_ || !q_)
        return -1;
    if (const auto it = columns_.constFind(column); it != columns_.cend())
        return *it;
    if (!fieldsRead_) {
        fields_ = q_->record();
        fieldsRead_ = true;
    }
    const int i = fields_.indexOf(column);
    columns_.insert(column, i);
    return i;
}

bool SharedQuery::isEmpty()
{
    return !open_ || rowCount() == 0;
}

int SharedQuery::rowCount()
{
    if (!open_)
        return 0;
    const int keep = row_;
    int n = 0;
    if (q_->last())
        n = q_->at() + 1;
    throwOnFetchFailure();
    if (keep >= 0)
        q_->seek(keep);
    return n;
}

bool SharedQuery::first()
{
    if (!open_)
        return false;
    row_ = q_->first() ? 0 : -1;
    return row_ >= 0;
}

// A row is fetched as it is first reached: one another workstation holds (a locked select)
// fails there, and that is a failure of the read, never its end.
void SharedQuery::throwOnFetchFailure()
{
    if (!q_->lastError().isValid())
        return;
    const QSqlError e = q_->lastError();
    close();
    fail(kReadFailed, e);
}

bool SharedQuery::next()
{
    if (!open_ || row_ < 0)
        return false;
    if (q_->next()) {
        row_ = q_->at();
        return true;
    }
    throwOnFetchFailure();
    q_->seek(row_); // stay on the last row, as a dataset does at its end
    return false;
}

bool SharedQuery::last()
{
    if (!open_)
        return false;
    const bool found = q_->last();
    throwOnFetchFailure(); // last() stops at a failed fetch and lands on the row before it
    if (found)
        row_ = q_->at();
    return found;
}

bool SharedQuery::seek(int row)
{
    if (!open_ || row < 0)
        return false;
    if (q_->seek(row)) {
        row_ = row;
        return true;
    }
    throwOnFetchFailure();
    if (row_ >= 0)
        q_->seek(row_);
    return false;
}

bool SharedQuery::locate(const QString& column, const QVariant& value)
{
    if (!open_)
        return false;
    const int keep = row_;
    const int at = columnIndex(column);
    if (q_->first()) {
        do {
            const QVariant v = at < 0 ? QVariant() : q_->value(at);
            const bool eq = (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
                                ? v.toString().trimmed().compare(value.toString().trimmed(), Qt::CaseInsensitive) == 0
                                : v == value || (v.canConvert<qlonglong>() && value.canConvert<qlonglong>()
                                                 && !v.isNull() && v.toLongLong() == value.toLongLong());
            if (eq) {
                row_ = q_->at();
                return true;
            }
        } while (q_->next());
    }
    throwOnFetchFailure(); // a row it could not fetch is not a row that is not there
    if (keep >= 0)
        q_->seek(keep);
    row_ = keep;
    return false;
}

QVariant SharedQuery::value(const QString& column) const
{
    if (!open_ || row_ < 0 || !q_)
        return {};
    const int i = columnIndex(column);
    return i < 0 ? QVariant() : q_->value(i);
}

QString SharedQuery::text(const QString& column, const QString& fallback) const
{
    const QVariant v = value(column);
    return v.isNull() ? fallback : v.toString();
}

int SharedQuery::integer(const QString& column, int fallback) const
{
    const QVariant v = value(column);
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : fallback;
}

Money SharedQuery::money(const QString& column) const
{
    return Money::fromVariant(value(column));
}

QSqlRecord SharedQuery::record() const
{
    if (!open_ || row_ < 0 || !q_)
        return {};
    return q_->record();
}

namespace Sql {

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throwDbError(QStringLiteral("ERRO NO COMANDO"), q.lastError());
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
    if (!q.exec())
        throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    return q;
}

bool next(QSqlQuery& q)
{
    if (q.next())
        return true;
    if (q.lastError().isValid())
        throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    return false;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = exec(db, sql, params);
    return next(q) ? q.value(0) : QVariant();
}

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList params;
    for (const auto& c : columns)
        params.append(u':' + c);
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                 params.join(QStringLiteral(", ")));
}

QString likePattern(const QString& param)
{
    const QStringView name = param.startsWith(u':') ? QStringView(param).mid(1) : QStringView(param);
    return QStringLiteral("cast(:%1 as varchar(1024))").arg(name);
}

Prepared::Prepared(const QSqlDatabase& db, const QString& sql) : q_(db)
{
    q_.setForwardOnly(true);
    if (!q_.prepare(sql))
        throwDbError(QStringLiteral("ERRO NO COMANDO"), q_.lastError());
}

QSqlQuery& Prepared::run()
{
    if (!q_.exec())
        throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q_.lastError());
    return q_;
}

namespace {
// The values a prepared statement's driver binds when it runs; Qt lets only drivers at it.
struct BoundValues : QSqlResult {
    static QVariantList& of(const QSqlQuery& q)
    {
        return (const_cast<QSqlResult*>(q.result())->*&BoundValues::boundValues)();
    }
};
}

QSqlQuery& Prepared::run(const QVariantList& values)
{
    // Once every position is bound, the values replace the bound ones in place: binding by
    // position makes and looks up a name for each position, each time.
    QVariantList& bound = BoundValues::of(q_);
    if (!values.isEmpty() && bound.size() == values.size()) {
        for (qsizetype i = 0; i < values.size(); ++i)
            bound[i] = values.at(i);
    } else {
        for (int i = 0; i < values.size(); ++i)
            q_.bindValue(i, values.at(i));
    }
    return run();
}

QVariant Prepared::scalar(const QVariantList& values)
{
    QSqlQuery& q = run(values);
    QVariant v = next(q) ? q.value(0) : QVariant();
    q.finish();
    return v;
}

} // namespace Sql

namespace {
// The guarded transactions in force, by connection name. Guards run in worker threads too.
QMutex transactionsLock;
QHash<QString, quint64> transactionsInForce;
quint64 lastTransactionSerial = 0;
}

TxGuard::TxGuard(QSqlDatabase db) : db_(std::move(db))
{
    if (!db_.transaction())
        throwDbError(QStringLiteral("NÃO FOI POSSÍVEL INICIAR A TRANSAÇÃO"), db_.lastError());
    const QMutexLocker lock(&transactionsLock);
    serial_ = ++lastTransactionSerial;
    transactionsInForce.insert(db_.connectionName(), serial_);
}

TxGuard::~TxGuard()
{
    if (!done_) {
        end();
        db_.rollback();
    }
}

void TxGuard::end()
{
    const QMutexLocker lock(&transactionsLock);
    // a guard outlived by a later one on the same name (its connection re-attached) leaves it be
    const auto it = transactionsInForce.constFind(db_.connectionName());
    if (it != transactionsInForce.cend() && *it == serial_)
        transactionsInForce.erase(it);
}

quint64 TxGuard::transactionSerial(const QString& connectionName)
{
    const QMutexLocker lock(&transactionsLock);
    return transactionsInForce.value(connectionName, 0);
}

void TxGuard::releaseFailedTransaction()
{
    // The driver forgets a transaction whose commit failed, so it can be neither rolled back
    // nor detached from; it would hold its rows until the program ends. Ending the attachment
    // from a second one releases it, and the connection starts again.
    QVariant id;
    try {
        id = Sql::scalar(db_, QStringLiteral("select current_connection from rdb$database"));
    } catch (const DbError& e) {
        // the attachment is gone already: nothing holds the rows
        loggedDetail(e.message(), e.detail());
        return;
    }
    const QString helper = db_.connectionName() + QStringLiteral("_release");
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db_, helper);
        if (other.open()) {
            QSqlQuery q(other);
            q.prepare(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :Id"));
            q.bindValue(QStringLiteral(":Id"), id);
            q.exec();
            other.close();
        }
    }
    QSqlDatabase::removeDatabase(helper);
    db_.close();
    db_.open();
}

void TxGuard::commit()
{
    end();
    if (!db_.commit()) {
        const QSqlError e = db_.lastError();
        done_ = true;
        releaseFailedTransaction();
        throwDbError(QStringLiteral("NÃO FOI POSSÍVEL CONFIRMAR A GRAVAÇÃO"), e);
    }
    done_ = true;
}

ReadGuard::ReadGuard(const QList<QSqlDatabase>& connections)
{
    for (const QSqlDatabase& db : connections) {
        if (!db.isOpen() || TxGuard::transactionSerial(db.connectionName()) != 0)
            continue;
        Own own;
        try {
            own.tx = std::make_unique<TxGuard>(db);
        } catch (const DbError&) {
            // a caller's own transaction is in force there: the reads go through it
            continue;
        }
        own.serial = TxGuard::transactionSerial(db.connectionName());
        {
            const QMutexLocker lock(&readsLock);
            readsInForce.insert(own.serial, {});
        }
        own_.push_back(std::move(own));
    }
}

ReadGuard::~ReadGuard()
{
    end();
}

void ReadGuard::end()
{
    for (Own& own : own_) {
        QList<SharedQuery*> opened;
        {
            const QMutexLocker lock(&readsLock);
            opened = readsInForce.take(own.serial);
        }
        for (SharedQuery* q : opened)
            if (q->preparedIn_ == own.serial)
                q->fetchRest();
        // everything read is in hand: ending a read-only transaction loses nothing
        bestEffort("the end of a read-only transaction", [&] { own.tx->commit(); });
    }
    own_.clear();
}

namespace {
// A failure of apartFromKey's work, carried past the clash test of saveWithNextKey (whole: a
// RecordInUse stays one).
struct NotTheKey {
    std::exception_ptr error;
};

// Two workstations saving in a loop would otherwise clash in step for ever: the one that
// lost waits a short random time, longer at each try, so the other's save gets out of its way.
void backOffBeforeRetry(int attempt)
{
    const int ceilingMs = 5 << std::min(attempt, 5); // 10 ms up to 160 ms
    QThread::msleep(1 + QRandomGenerator::global()->bounded(ceilingMs));
}
} // namespace

void apartFromKey(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError&) {
        throw NotTheKey{std::current_exception()};
    }
}

int saveWithNextKey(QSqlDatabase db, const QString& table, const QString& keyColumn,
                    const std::function<void(QSqlDatabase&, int key)>& insert, int tries,
                    const QString& where, const QVariantMap& whereParams)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            backOffBeforeRetry(attempt);
        TxGuard tx(db);
        const QString sql = QStringLiteral("select max(%1) from %2%3")
                                .arg(keyColumn, table, where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
        const int key = Sql::scalar(tx.db(), sql, whereParams).toInt() + 1;
        try {
            insert(tx.db(), key);
            tx.commit();
            return key;
        } catch (const NotTheKey& e) {
            std::rethrow_exception(e.error);
        } catch (const DbError& e) {
            if (!isKeyClash(e))
                throw;
        }
    }
    throw DbError(QStringLiteral("NÃO FOI POSSÍVEL OBTER UM NOVO CÓDIGO EM %1").arg(table));
}
