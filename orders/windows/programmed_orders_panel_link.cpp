#include "orders/windows/order_entry_037.h"
#include "orders/windows/programmed_orders_panel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

ProgrammedOrdersPanel* programmedOrdersPanel(TRepForDet037& w)
{
    auto* panel = new ProgrammedOrdersPanel(&w, w.numbers());
    TRepForDet037* win = &w;
    panel->setView([win] {
        ProgrammedOrdersView v;
        v.pedido = win->Pedido->text();
        v.company = win->shown().company;
        v.cond = win->state.Cond;
        v.calculationPending = win->state.calculationPending();
        v.notes = win->noteText();
        // over the pages, from their top to the window's bottom right
        v.area = QRect(win->Tela1->mapTo(win, QPoint(0, 0)), QPoint(win->width() - 1, win->height() - 1));
        return v;
    });
    QObject::connect(panel, &ProgrammedOrdersPanel::closed, win, [win] { win->focusField(OrderEntryState::Focus::ObsPed); });
    return panel;
}
