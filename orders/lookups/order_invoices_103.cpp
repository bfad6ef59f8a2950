#include "orders/lookups/order_invoices_103.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/found_orders_model.h"
#include "orders/lookups/order_finder.h"
#include "orders/lookups/order_list_actions.h"
#include "ui/form_widgets.h"
#include "ui/grid_gesture.h"
#include "ui/radio_group.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QList<FoundOrdersModel::Column> invoicesOfOrderColumns()
{
    using F = FoundOrdersModel::Field;
    return {{F::Nf, QStringLiteral("NF")},
            {F::DataEntrega, QStringLiteral("Data Fat.")},
            {F::Pedido, QStringLiteral("PEDIDO")},
            {F::DataPedido, QStringLiteral("DATA PEDIDO")},
            {F::ValorPedido, QStringLiteral("VL.PEDIDO")},
            {F::OrdCom, QStringLiteral("OrdCom")},
            {F::Representada, QStringLiteral("REPRESENTADA")},
            {F::Cliente, QStringLiteral("CLIENTE")},
            {F::Condicao, QStringLiteral("CONDIÇÃO DE PAGAMENTO")}};
}
} // namespace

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

    model_ = new FoundOrdersModel(invoicesOfOrderColumns(), this);
    DBGrid1 = new QTableView(panel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    v->addWidget(DBGrid1, 1);

    auto* foot = new QHBoxLayout;
    VerPed = FormWidgets::button(panel, "VerPed", QStringLiteral("Ver pedidos"));
    SpeedButton1 = FormWidgets::button(panel, "SpeedButton1", QStringLiteral("Sit.Cancelado"));
    CicloPed = FormWidgets::button(panel, "CicloPed", QStringLiteral("Ciclo Pedido"));
    for (QPushButton* b : {VerPed, SpeedButton1, CicloPed})
        foot->addWidget(b);
    foot->addStretch(1);
    v->addLayout(foot);

    TelCan = new CancellationPanel(panel, CancellationPanel::Mode::ReadOnly);

    connect(NumPed, &QLineEdit::textChanged, this, &TRepForDet103::ListInvoicesOfOrder);
    connect(NumPed, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int at = NumPed->cursorPosition();
            NumPed->setText(upper);
            NumPed->setCursorPosition(at);
        }
    });
    connect(TipFil, &RadioGroup::clicked, this, [this] { NumPed->setFocus(Qt::OtherFocusReason); });
    enableSwipeScrolling(DBGrid1, &stopScroll_);

    resize(1150, 620);
    StyleFormOnCreate();
    conventions().setEscCloses(NumPed);
    conventions().setEnterTarget(NumPed, DBGrid1);
    conventions().setEscTarget(DBGrid1, NumPed);

    actions_ = new OrderListActions(this, [this] { return currentOrder(); });
    actions_->bind(VerPed, SpeedButton1, CicloPed, TelCan, DBGrid1, OrderListActions::ReasonEsc::ToDate);
}

void TRepForDet103::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (JaFez)
        return;
    JaFez = 1;
    NumPed->setFocus(Qt::OtherFocusReason);
}

int TRepForDet103::currentOrder() const
{
    const FoundOrder* o = model_->row(DBGrid1->currentIndex().row());
    return o ? o->pedido : 0;
}

void TRepForDet103::ListInvoicesOfOrder()
{
    model_->setRows({});
    if (!DMTab)
        return;
    const OrderFinder::Key kind = TipFil->itemIndex() == 1   ? OrderFinder::Key::PurchaseExact
                                  : TipFil->itemIndex() == 2 ? OrderFinder::Key::Block
                                                             : OrderFinder::Key::Order;
    try {
        // a key that is not a number where one is asked finds nothing, silently
        model_->setRows(OrderFinder(*DMTab).findByKey(kind, NumPed->text()).rows);
    } catch (const DbError&) {
        // the search ends silently; the list stays empty
    }
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
}
