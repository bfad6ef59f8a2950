#include "orders/lookups/order_list_actions.h"

#include "data/dm_tab.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/order_outputs.h"
#include "orders/sales_document_kind.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

OrderListActions::OrderListActions(QWidget* window, std::function<int()> currentOrder)
    : QObject(window), window_(window), currentOrder_(std::move(currentOrder))
{
}

void OrderListActions::bind(QPushButton* verPed, QPushButton* sitCancelado, QPushButton* cicloPed, CancellationPanel* telCan,
                            QAbstractItemView* grid, ReasonEsc reasonEsc)
{
    telCan_ = telCan;
    grid_ = grid;
    reasonEsc_ = reasonEsc;
    if (verPed)
        connect(verPed, &QPushButton::clicked, this, &OrderListActions::VerPedClick);
    if (sitCancelado)
        connect(sitCancelado, &QPushButton::clicked, this, &OrderListActions::SpeedButton1Click);
    if (cicloPed) {
        offerWindow(cicloPed, QStringLiteral("TRepForDet083"), QStringLiteral("Ciclo do pedido"));
        connect(cicloPed, &QPushButton::clicked, this, &OrderListActions::CicloPedClick);
    }
    if (telCan_) {
        telCan_->CanObs->installEventFilter(this);
        telCan_->DataCanPed->installEventFilter(this);
    }
}

int OrderListActions::order() const
{
    const int n = currentOrder_ ? currentOrder_() : 0;
    if (n == 0)
        ShowMessageForm(noOrderMessage());
    return n;
}

void OrderListActions::VerPedClick()
{
    if (const int n = order(); n != 0 && DMTab)
        OrderLookups::showOrder(*DMTab, SalesDocumentKind::order(), n);
}

void OrderListActions::SpeedButton1Click()
{
    if (!telCan_ || !DMTab)
        return;
    if (const int n = currentOrder_ ? currentOrder_() : 0; n != 0)
        ShowCancellationPanel(*telCan_, *DMTab, n); // failures leave the panel hidden, silently
}

void OrderListActions::CicloPedClick()
{
    if (const int n = order(); n != 0)
        OrderLookups::showSettlementDetail(n);
}

bool OrderListActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !telCan_)
        return QObject::eventFilter(watched, event);
    const int k = static_cast<QKeyEvent*>(event)->key();
    if (watched == telCan_->DataCanPed) {
        if (k == Qt::Key_Escape) {
            telCan_->hide();
            if (grid_)
                grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            telCan_->Sair->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == telCan_->CanObs && k == Qt::Key_Escape) {
        if (reasonEsc_ == ReasonEsc::Hides) {
            telCan_->hide();
            if (grid_)
                grid_->setFocus(Qt::OtherFocusReason);
        } else {
            telCan_->DataCanPed->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
