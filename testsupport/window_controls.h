#pragma once
// A window's controls as a test reaches them: by object name, as the accessibility tree finds
// them, or a button by its caption; never through the window's members, so a window may keep
// its controls to itself.
#include "ui/form_widgets.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace kqtest {

template <class T = QWidget>
T* control(const QWidget& window, const QString& name)
{
    return window.findChild<T*>(name);
}

// The button beside a field that opens its look-up: made as one, or captioned with its key.
inline bool isLookupButton(const QWidget* w)
{
    if (FormWidgets::isLookupButton(w))
        return true;
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && QString(b->text()).remove(u'&').trimmed() == QLatin1String("F2");
}

// The first button captioned `caption` ("SELECIONA", "GRAVA").
inline QPushButton* buttonCaptioned(const QWidget& window, const QString& caption)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// A look-up window's search field and list (by the names its descriptor gives).
inline QLineEdit* lookupSearchField(const QWidget& window)
{
    return control<QLineEdit>(window, QStringLiteral("CamPes"));
}
template <class Lookup>
QTableView* lookupList(const Lookup& window)
{
    return control<QTableView>(window, window.descriptor().listName);
}

// A registry window's list beside the fields (null where the registry has none).
inline QTableView* registryList(const QWidget& window)
{
    return control<QTableView>(window, QStringLiteral("DBGrid1"));
}

// Its "SELECIONA", under the list.
inline QPushButton* registryChooseButton(const QWidget& window)
{
    const QTableView* list = registryList(window);
    return list ? buttonCaptioned(*list->parentWidget(), QStringLiteral("SELECIONA")) : nullptr;
}

// Its GRAVA ("GraCli1" where the customer registry holds its own save there) and its delete.
inline QPushButton* registrySave(const QWidget& window)
{
    if (QPushButton* b = control<QPushButton>(window, QStringLiteral("Grava")))
        return b;
    return control<QPushButton>(window, QStringLiteral("GraCli1"));
}
inline QPushButton* registryDelete(const QWidget& window)
{
    return control<QPushButton>(window, QStringLiteral("Elimina"));
}

// An order list's grid, its "Ver pedidos" (or the caption its descriptor gives), "Seleciona
// todos", "Tira Seleção" and its sending line.
inline QTableView* orderListGrid(const QWidget& window)
{
    return control<QTableView>(window, QStringLiteral("DBGrid1"));
}
inline QPushButton* orderListViewButton(const QWidget& window)
{
    return control<QPushButton>(window, QStringLiteral("VerPed"));
}
inline QPushButton* orderListMarkAll(const QWidget& window)
{
    return control<QPushButton>(window, QStringLiteral("SpeedButton4"));
}
inline QPushButton* orderListUnmarkAll(const QWidget& window)
{
    return control<QPushButton>(window, QStringLiteral("SpeedButton9"));
}
inline QLabel* orderListSendingLine(const QWidget& window)
{
    return control<QLabel>(window, QStringLiteral("SitPedCap"));
}

} // namespace kqtest
