#pragma once
// A second connection to a test's database file, standing for another workstation that saves
// and commits on its own while the code under test holds its transaction.
#include <QSqlDatabase>
#include <QString>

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

} // namespace kqtest
