#pragma once
#include "registries/customers/customer_store.h"
#include "testsupport/test_db.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QSqlDatabase>
#include <QUuid>
#include <QWidget>

// Customers stored as the registry stores them, and a second workstation's connection.
namespace customertest {

// A field left or entered by Tab, as the window's focus handlers see it.
inline void leave(QWidget* f)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f, &out);
}

inline void enter(QWidget* f)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f, &in);
}

inline CustomerStore::Fields fields(const QString& nome, const QString& cgc = QStringLiteral("000.000.000-00"))
{
    CustomerStore::Fields f;
    f.insert(QStringLiteral("Nome"), nome);
    f.insert(QStringLiteral("CGC"), cgc);
    f.insert(QStringLiteral("DataCadastro"), QStringLiteral("01/02/2024"));
    return f;
}

inline void seedCustomer(TestDb& db, int code, const QString& nome, int situacao = 0, int codGru = 0,
                         const QString& extraColumn = {}, const QVariant& extraValue = {})
{
    CustomerStore::Fields f = fields(nome);
    f.insert(QStringLiteral("Situacao"), QString::number(situacao));
    f.insert(QStringLiteral("CodGru"), QString::number(codGru));
    CustomerStore::fillEmpty(f);
    QVariantMap v = CustomerStore::rowValues(f, code);
    if (!extraColumn.isEmpty())
        v.insert(extraColumn, extraValue);
    QSqlDatabase main = db.dm().db(DbId::Main);
    CustomerStore::insertRow(main, v);
}

// Another workstation: its own connection to the same file, closed at the end of its life.
class OtherConnection {
public:
    OtherConnection(TestDb& db, DbId id)
        : name_(QStringLiteral("other_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase c = QSqlDatabase::cloneDatabase(db.dm().db(id), name_);
        c.open();
    }
    ~OtherConnection()
    {
        {
            QSqlDatabase c = QSqlDatabase::database(name_, false);
            c.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};
}
