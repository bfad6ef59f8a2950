#pragma once
// A report window's control found by its object name, as a person finds it on the screen; the
// frame's controls are its own (the window's calls drive them).
#include "reports/frame/report_window.h"

#include <QBoxLayout>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace reporttests {

// The control of that name; of two so named, the one made last.
template <class T>
T* part(const QWidget& w, const char* name)
{
    const QList<T*> all = w.findChildren<T*>(QLatin1String(name));
    return all.isEmpty() ? nullptr : all.last();
}

// The frame's button of that name in the print button's row ("Executa2", "SpeedButton18",
// "SpeedButton2"); none when the window has none. A filter's or the window's own button may share
// the name elsewhere, and a window may rename the frame's stop or workbook button: then it is the
// one at its place in the row (print, stop where the run stops, workbook where there is one).
inline QPushButton* frameButton(const reports::ReportWindow& w, const char* name)
{
    auto* print = w.findChild<QPushButton*>(QStringLiteral("Executa2"));
    if (!print || !print->parentWidget() || qstrcmp(name, "Executa2") == 0)
        return print;
    QList<QPushButton*> row;
    for (QBoxLayout* l : print->parentWidget()->findChildren<QBoxLayout*>())
        if (l->indexOf(print) >= 0) {
            for (int i = 0; i < l->count(); ++i)
                if (auto* b = qobject_cast<QPushButton*>(l->itemAt(i)->widget()))
                    row << b;
            break;
        }
    for (QPushButton* b : row)
        if (b->objectName() == QLatin1String(name))
            return b;
    const int stop = w.definition().stoppable ? 1 : 0;
    if (qstrcmp(name, "SpeedButton18") == 0 && stop)
        return row.value(1);
    if (qstrcmp(name, "SpeedButton2") == 0 && w.definition().sheet)
        return row.value(1 + stop);
    return nullptr;
}

} // namespace reporttests
