/*
 * Builds a window whose list follows the text in one key box: each change of the text clears the
 * list, then OrderFinder searches again by the kind chosen in the filter. The list model feeds the
 * grid, and OrderListActions supplies that grid, the buttons and the cancellation panel, which the
 * window republishes through its own fields. The constructor wires everything, the first show puts
 * the focus in the key box, and after that ListInvoicesOfOrder does the work.
 */
#include "orders/lookups/order_invoices_103.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/found_orders_model.h"
#include "orders/lookups/order_finder.h"
#include "orders/lookups/order_list_actions.h"
#include "ui/form_widgets.h"
#include "ui/radio_group.h"
#include "ui/user_action.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet103::TRepForDet103(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet103"));
    setWindowTitle(QStringLiteral("Cons. notas fiscais do pedido - 103"));
    auto* root = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Tela1"));
    root->addWidget(panel);
    auto* v = new QVBoxLayout(panel);

    auto* top = new QHBoxLayout;
    auto* key = new QVBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("ACESSE O PEDIDO DIRETO:"), panel));
    NumPed = FormWidgets::edit(panel, "NumPed", 20);
    key->addWidget(NumPed);
    top->addLayout(key);
    TipFil = new RadioGroup(QStringLiteral("Filtro"),
                            {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Ped.Rep (num.bloco)")}, panel);
    TipFil->setObjectName(QStringLiteral("TipFil"));
    top->addWidget(TipFil);
    top->addStretch(1);
    v->addLayout(top);

    using F = FoundOrdersModel::Field;
    // In the rows findByKey returns, dataEntrega carries the invoice date, so here that column is
    // headed "Data Fat.".
    model_ = new FoundOrdersModel(FoundOrdersModel::columns({F::Nf, F::DataEntrega, F::Pedido, F::DataPedido, F::ValorPedido, F::OrdCom,
                                                             F::Representada, F::Cliente, F::Condicao},
                                                            {{F::Nf, QStringLiteral("NF")}, {F::DataEntrega, QStringLiteral("Data Fat.")}}),
                                  this);
    auto* foot = new QHBoxLayout;
    // The model must exist before this line, since the actions work on it. The public pointers
    // below only repeat what the actions hold.
    actions_ = new OrderListActions(panel, model_, foot, OrderListActions::ReasonEsc::ToDate);
    DBGrid1 = actions_->grid;
    VerPed = actions_->verPed;
    SpeedButton1 = actions_->sitCancelado;
    CicloPed = actions_->cicloPed;
    TelCan = actions_->telCan;
    v->addWidget(DBGrid1, 1);
    foot->addStretch(1);
    v->addLayout(foot);

    // textChanged also fires when code sets the text, so a key put there by the program is
    // searched like a typed one.
    connect(NumPed, &QLineEdit::textChanged, this, &TRepForDet103::ListInvoicesOfOrder);
    OrderListActions::keepUpperCase(NumPed);
    // Choosing a filter only returns the focus to the box; the new kind is used from the next
    // change of the text.
    connect(TipFil, &RadioGroup::clicked, this, [this] { NumPed->setFocus(Qt::OtherFocusReason); });

    resize(1150, 620);
    StyleFormOnCreate();
    conventions().setEscCloses(NumPed);
    conventions().setEnterTarget(NumPed, DBGrid1);
    conventions().setEscTarget(DBGrid1, NumPed);
}

// Qt calls this at each show, so JaFez limits the focusing to the first one.
void TRepForDet103::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (JaFez)
        return;
    JaFez = 1;
    NumPed->setFocus(Qt::OtherFocusReason);
}

void TRepForDet103::ListInvoicesOfOrder()
{
    // Emptied before the search, so a search that throws leaves no rows of the former key on
    // display.
    model_->setRows({});
    if (!DMTab)
        return;
    // Index 1 asks for the whole purchase-order text and 2 for the block; other indexes, no choice
    // (-1) included, search by order number.
    const OrderFinder::Key kind = TipFil->itemIndex() == 1   ? OrderFinder::Key::PurchaseExact
                                  : TipFil->itemIndex() == 2 ? OrderFinder::Key::Block
                                                             : OrderFinder::Key::Order;
    runUserAction([&] {
        // a key that is not a number where one is asked finds nothing, silently
        model_->setRows(OrderFinder(*DMTab).findByKey(kind, NumPed->text()).rows);
    });
    // The first row becomes current so the grid already has one when Enter moves there from the
    // key box.
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
}
