#pragma once
// A second connection to a test's database file, standing for another workstation that saves
// and commits on its own while the code under test holds its transaction.
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <QVariant>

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

} // namespace kqtest
