#pragma once
// A second connection to a test's database file, standing for another workstation that saves
// and commits on its own while the code under test holds its transaction.
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <QVariant>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kqtest {

class OtherWorkstation {
public:
    explicit OtherWorkstation(const QSqlDatabase& like, const QString& name = QStringLiteral("kq_other_ws"))
        : name_(name), db_(QSqlDatabase::cloneDatabase(like, name))
    {
        db_.open();
    }
    ~OtherWorkstation()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
    bool isOpen() const { return db_.isOpen(); }
    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

// Another workstation runs `update` in a transaction of its own, releases `holding`, and commits
// only once a statement of another attachment (one whose text contains `waiting`, when given)
// waits on the row, so that statement meets the row held and then changed. The thread is the
// caller's to start, wait for and delete.
inline QThread* holdRowUntilWaitedOn(const QSqlDatabase& model, const QString& update, QSemaphore& holding,
                                     const QString& waiting = {})
{
    return QThread::create([model, update, waiting, &holding] {
        const QString holderName = QStringLiteral("kq_row_holder"), probeName = QStringLiteral("kq_row_probe");
        {
            QSqlDatabase ws = QSqlDatabase::cloneDatabase(model, holderName);
            ws.open();
            ws.transaction();
            QSqlQuery(update, ws).exec();
            QSqlQuery id(QStringLiteral("select current_connection from rdb$database"), ws);
            const QVariant holder = id.next() ? id.value(0) : QVariant();
            holding.release();
            for (int i = 0; i < 3000; ++i) {
                int held = 0;
                {
                    QSqlDatabase probe = QSqlDatabase::cloneDatabase(model, probeName);
                    if (probe.open()) {
                        QSqlQuery q(probe);
                        q.prepare(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1"
                                                 " and MON$ATTACHMENT_ID <> ? and MON$ATTACHMENT_ID <> current_connection")
                                  + (waiting.isEmpty() ? QString() : QStringLiteral(" and MON$SQL_TEXT containing ?")));
                        q.addBindValue(holder);
                        if (!waiting.isEmpty())
                            q.addBindValue(waiting);
                        if (q.exec() && q.next())
                            held = q.value(0).toInt();
                    }
                    probe.close();
                }
                QSqlDatabase::removeDatabase(probeName);
                if (held > 0)
                    break;
                QThread::msleep(10);
            }
            ws.commit();
            ws.close();
        }
        QSqlDatabase::removeDatabase(holderName);
    });
}

// Another workstation in the middle of a save: on a connection and thread of its own it runs
// `update` in a transaction and leaves it open, holding the row, until commit() or rollback(),
// or until `releaseAfterMs` have passed (then it rolls back), so code that waits on the row for
// ever is seen waiting, not left hanging. The constructor returns once the row is held.
class HeldRow {
public:
    HeldRow(const QSqlDatabase& model, const QString& update, int releaseAfterMs = 20000)
    {
        QSemaphore holding;
        thread_.reset(QThread::create([this, model, update, releaseAfterMs, &holding] {
            const QString name = QStringLiteral("kq_held_row");
            {
                QSqlDatabase ws = QSqlDatabase::cloneDatabase(model, name);
                if (ws.open() && ws.transaction()) {
                    QSqlQuery q(ws);
                    held_ = q.exec(update) && q.numRowsAffected() > 0;
                    if (!held_)
                        why_ = q.lastError().text();
                } else {
                    why_ = ws.lastError().text();
                }
                holding.release();
                bool commit = false;
                {
                    std::unique_lock lock(mutex_);
                    end_.wait_for(lock, std::chrono::milliseconds(releaseAfterMs), [this] { return ending_ != 0; });
                    commit = ending_ == 1;
                }
                if (!(commit ? ws.commit() : ws.rollback()) && why_.isEmpty())
                    why_ = ws.lastError().text();
                ws.close();
            }
            QSqlDatabase::removeDatabase(name);
        }));
        thread_->start();
        holding.acquire();
    }
    ~HeldRow() { end(2); }
    HeldRow(const HeldRow&) = delete;
    HeldRow& operator=(const HeldRow&) = delete;

    // Whether the update changed the row and holds it; else why not.
    bool held() const { return held_; }
    const QString& why() const { return why_; }
    // Ends the transaction (the other workstation's save done, or given up) and waits for it.
    void commit() { end(1); }
    void rollback() { end(2); }

private:
    void end(int how)
    {
        {
            const std::lock_guard lock(mutex_);
            if (ending_ == 0)
                ending_ = how;
        }
        end_.notify_all();
        if (thread_)
            thread_->wait();
    }
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable end_;
    int ending_ = 0; // 1 commit, 2 roll back
    bool held_ = false;
    QString why_;
};

} // namespace kqtest
