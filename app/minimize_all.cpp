/*
 * Minimises the main window together with the windows named in the open-program list, matching
 * each name to a registered window. The list is read before the main window goes down.
 */
#include "app/minimize_all.h"

#include "app/app_store.h"
#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/window_registry.h"

#include <QRegularExpression>
#include <QWidget>

void MinimizeOpenForms(TDMTab& dm, WindowRegistry& reg, QWidget* mainWindow)
{
    QStringList names;
    bestEffort("the program's other windows minimized beside the main one", [&] {
        // from the highest code down
        names = AppStore::OpenProgramNames(dm);
    });
    if (mainWindow)
        mainWindow->showMinimized();
    static const QRegularExpression pattern(QStringLiteral("^RepForDet(\\d{3})$"));
    for (const QString& n : names) {
        const QRegularExpressionMatch m = pattern.match(n);
        if (!m.hasMatch())
            continue;
        const int number = m.captured(1).toInt();
        if (number < 2 || number > 112)
            continue;
        // The list holds names without the leading T, while the registry is asked with it:
        // "RepForDet037" looks up "TRepForDet037".
        if (QWidget* w = reg.instance(u'T' + n); w && w->isVisible())
            w->showMinimized();
    }
}
