/*
 * Puts the grid, its three buttons and a read-only cancellation panel into a given widget and runs
 * the buttons on the grid's current row. A click takes the row's number from order() or
 * currentOrder(), 0 meaning none, and hands it to the preview, the panel or the settlement detail.
 * While the panel is open, eventFilter() steers Esc and Enter between its reason, its date and the
 * grid.
 */
#include "orders/lookups/order_list_actions.h"

#include "data/dm_tab.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/found_orders_model.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "ui/form_widgets.h"
#include "ui/grid_gesture.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

OrderListActions::OrderListActions(QWidget* panel, FoundOrdersModel* model, QBoxLayout* buttonRow, ReasonEsc reasonEsc)
    : QObject(panel), model_(model), reasonEsc_(reasonEsc)
{
    grid = new QTableView(panel);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    enableSwipeScrolling(grid, &stopScroll_);

    verPed = FormWidgets::button(panel, "VerPed", QStringLiteral("Ver pedidos"));
    sitCancelado = FormWidgets::button(panel, "SpeedButton1", QStringLiteral("Sit.Cancelado"));
    cicloPed = FormWidgets::button(panel, "CicloPed", QStringLiteral("Ciclo Pedido"));
    for (QPushButton* b : {verPed, sitCancelado, cicloPed})
        buttonRow->addWidget(b);
    telCan = new CancellationPanel(panel, CancellationPanel::Mode::ReadOnly);

    connect(verPed, &QPushButton::clicked, this, &OrderListActions::VerPedClick);
    connect(sitCancelado, &QPushButton::clicked, this, &OrderListActions::SpeedButton1Click);
    offerWindow(cicloPed, QStringLiteral("TRepForDet083"), QStringLiteral("Ciclo do pedido"));
    connect(cicloPed, &QPushButton::clicked, this, &OrderListActions::CicloPedClick);
    // eventFilter() compares the watched object with these two fields of telCan, so the filters go
    // on after the panel exists.
    telCan->CanObs->installEventFilter(this);
    telCan->DataCanPed->installEventFilter(this);
}

void OrderListActions::keepUpperCase(QLineEdit* edit)
{
    // textEdited comes from typing, not from setText(), so the rewrite below does not start this
    // again. setText() leaves the cursor at the end: typing b between A and C gives AbC, which
    // becomes ABC, and the cursor is put back at 2.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int at = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(at);
        }
    });
}

int OrderListActions::currentOrder() const
{
    // Without a current cell Qt reports row -1; a null from the model becomes 0.
    const FoundOrder* o = model_->row(grid->currentIndex().row());
    return o ? o->pedido : 0;
}

int OrderListActions::order() const
{
    const int n = currentOrder();
    if (n == 0)
        ShowMessageForm(noOrderMessage());
    return n;
}

void OrderListActions::VerPedClick()
{
    // order() runs before the DMTab test, so an empty selection is reported even without the data
    // module.
    if (const int n = order(); n != 0 && DMTab)
        OrderLookups::showOrder(*DMTab, outputs, SalesDocumentKind::order(), n);
}

void OrderListActions::SpeedButton1Click()
{
    if (!DMTab)
        return;
    // Uses currentOrder(), not order(): with no row this button does nothing and shows no message.
    if (const int n = currentOrder(); n != 0)
        ShowCancellationPanel(*telCan, *DMTab, n); // failures leave the panel hidden, silently
}

void OrderListActions::CicloPedClick()
{
    if (const int n = order(); n != 0)
        OrderLookups::showSettlementDetail(n);
}

bool OrderListActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int k = static_cast<QKeyEvent*>(event)->key();
    // Returning true ends the key here, so the field does not handle it as well.
    if (watched == telCan->DataCanPed) {
        if (k == Qt::Key_Escape) {
            telCan->hide();
            grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            telCan->Sair->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == telCan->CanObs && k == Qt::Key_Escape) {
        // With ToDate it takes two Esc to leave: reason to date, then date to grid with the panel
        // hidden.
        if (reasonEsc_ == ReasonEsc::Hides) {
            telCan->hide();
            grid->setFocus(Qt::OtherFocusReason);
        } else {
            telCan->DataCanPed->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
