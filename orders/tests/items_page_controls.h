#pragma once
// The items page's controls found as a user finds them: by their object names.
#include "data/shared_query.h"
#include "testsupport/test_db.h"

#include <QApplication>
#include <QSqlRecord>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace ui {
// The events a key or a focus change queues, run.
inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}
// A key, a text or a focus change as the user makes it, on the field that has the focus.
inline void press(int key)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    settle();
}
inline void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
}
inline void focus(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    settle();
}

template <class T>
T* find(const QWidget& page, const QString& name)
{
    T* c = page.findChild<T*>(name);
    if (!c)
        qFatal("no control %s on the page", qPrintable(name));
    return c;
}
inline QLineEdit* edit(const QWidget& page, const char* name) { return find<QLineEdit>(page, QString::fromLatin1(name)); }
inline QPushButton* button(const QWidget& page, const char* name) { return find<QPushButton>(page, QString::fromLatin1(name)); }
inline QToolButton* tool(const QWidget& page, const char* name) { return find<QToolButton>(page, QString::fromLatin1(name)); }
inline QTableWidget* grid(const QWidget& page, const char* name) { return find<QTableWidget>(page, QString::fromLatin1(name)); }
inline QTableView* view(const QWidget& page, const char* name) { return find<QTableView>(page, QString::fromLatin1(name)); }
// A cell's text and a column's title as a view shows them.
inline QString cell(const QTableView* v, int row, int column) { return v->model()->index(row, column).data().toString(); }
inline QString title(const QTableView* v, int column) { return v->model()->headerData(column, Qt::Horizontal).toString(); }
inline QFrame* frame(const QWidget& page, const char* name) { return find<QFrame>(page, QString::fromLatin1(name)); }
inline QCheckBox* box(const QWidget& page, const char* name) { return find<QCheckBox>(page, QString::fromLatin1(name)); }
inline QLabel* label(const QWidget& page, const char* name) { return find<QLabel>(page, QString::fromLatin1(name)); }
inline QPlainTextEdit* memo(const QWidget& page, const char* name) { return find<QPlainTextEdit>(page, QString::fromLatin1(name)); }
// T1..T15 and their captions T1C..T15C, counted from 0.
inline QLineEdit* sizeEdit(const QWidget& page, int k) { return find<QLineEdit>(page, QStringLiteral("T%1").arg(k + 1)); }
inline QPushButton* sizeCaption(const QWidget& page, int k) { return find<QPushButton>(page, QStringLiteral("T%1C").arg(k + 1)); }
// The choices of "ITEM JÁ LANÇADO", counted from 0.
inline QRadioButton* action(const QWidget& page, int k) { return find<QRadioButton>(page, QStringLiteral("RadAcao%1").arg(k)); }
} // namespace ui

// A document's stored line as the page left it.
namespace stored {
inline QSqlRecord line(TestDb& db, const QString& table, int number, int item)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from %1 where PEDIDO = :P and ITEM = :I").arg(table),
                            {{QStringLiteral("P"), number}, {QStringLiteral("I"), item}});
    return q.next() ? q.record() : QSqlRecord();
}
inline Money money(const QSqlRecord& r, const char* c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); }
inline int count(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql).toInt(); }
} // namespace stored
