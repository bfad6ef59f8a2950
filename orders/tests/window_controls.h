#pragma once
// A window's control found by its object name, as a user would find it on the screen; a
// missing one ends the test run at once.
#include <QObject>
#include <QString>
#include <QtGlobal>

template <class T = QWidget>
T* ctl(const QObject& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// A window's part (a page, a panel) found by its class; a missing one ends the run at once.
template <class T>
T* part(const QObject& window)
{
    T* p = window.findChild<T*>();
    if (!p)
        qFatal("no part %s", T::staticMetaObject.className());
    return p;
}
