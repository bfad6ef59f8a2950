/*
 * Creates the panel over the order window and ties the two together: the panel pulls the window's
 * values through one lambda, and its closing returns the focus through another.
 */
#include "orders/windows/order_entry_037.h"
#include "orders/windows/programmed_orders_panel.h"

#include <QPlainTextEdit>

ProgrammedOrdersPanel* programmedOrdersPanel(TRepForDet037& w)
{
    auto* panel = new ProgrammedOrdersPanel(&w, w.numbers());
    // The panel is the window's child, so the captured pointer stays valid while the panel lives.
    TRepForDet037* win = &w;
    panel->setView([win] {
        ProgrammedOrdersView v;
        const OrderShown shown = win->shown();
        v.pedido = shown.number;
        v.company = shown.company;
        v.cond = win->state.Cond;
        v.calculationPending = win->state.calculationPending();
        v.notes = win->noteText();
        v.area = win->pagesArea();
        return v;
    });
    QObject::connect(panel, &ProgrammedOrdersPanel::closed, win, [win] { win->focusField(OrderEntryState::Focus::ObsPed); });
    return panel;
}
