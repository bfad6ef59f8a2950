/*
 * Holds the steps of the main window's close that need none of its widgets. On an ordinary close
 * RemindBeforeClose comes first, as the session may then say to stay, and EveryOtherWindowAgrees
 * follows before anything is closed in earnest. CloseForSessionEnd takes the place of both when
 * the session is ending, and touches the databases only after the windows.
 */
#include "app/main_close_001.h"

#include "app/app_store.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QWidget>

void RemindBeforeClose(TDMTab& dm, Session& s)
{
    if (s.HaPed == 1)
        Messages::plain(QStringLiteral("ANTES DE SAIR - QUERO LEMBRAR QUE VC TEM PEDIDO(S) PARA RECEBER DAS NUVENS"));
    if (s.UsuCan == 0 && Parameters::current(s).offersBackupAtExit() && s.JaFez == 1) {
        int code = 0;
        QDate last;
        bestEffort("the last copy's date (the copy is offered as if none was made)", [&] {
            const AppStore::LastCopy copy = AppStore::ReadLastCopy(dm);
            code = copy.code;
            last = copy.date;
        });
        // Code 0 is also what remains when the read fails. Without a valid date the window gets 10
        // days and the "no copy" label; a copy dated three days ago gives 3 and its own date.
        if (code == 0 || code == 1) {
            const int days = last.isValid() ? int(last.daysTo(QDate::currentDate())) : 10;
            const QString label = last.isValid() ? last.toString(QStringLiteral("dd/MM/yyyy"))
                                                 : QStringLiteral("SEM CÓPIA DE SEGRURANÇA");
            WindowRegistry& reg = windowRegistry();
            const QString win = QStringLiteral("TRepForDet171");
            if (reg.isAvailable(win)) {
                QWidget* w = reg.open(win);
                w->setProperty("NrDias", days);
                w->setProperty("LblSobreCopia", label);
                reg.showModal(win);
            }
        }
    }
}

bool EveryOtherWindowAgrees(const QWidget* mainWindow)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == mainWindow || !w->isVisible() || w->windowType() == Qt::ToolTip)
            continue;
        // The method is looked up by name, so windows need no common base class; one that does not
        // declare it is not asked and counts as agreeing.
        const QMetaObject* m = w->metaObject();
        if (m->indexOfMethod("closeRefused()") < 0)
            continue;
        bool refused = false;
        QMetaObject::invokeMethod(w, "closeRefused", Qt::DirectConnection, Q_RETURN_ARG(bool, refused));
        // A window that first refuses but then does close does not stop the loop.
        if (refused && !w->close())
            return false;
    }
    return true;
}

void CloseForSessionEnd(const QWidget* mainWindow, TDMTab* dm)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (w == mainWindow || !w->isVisible())
            continue;
        // A dialog (a modal window, a question) ends its own loop as if cancelled.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }
    if (dm) {
        // Done after the windows have closed, so a transaction left open by one of them is undone
        // too.
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local}) {
            QSqlDatabase c = dm->db(d);
            if (c.isOpen())
                c.rollback();
        }
    }
}
