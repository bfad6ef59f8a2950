/*
 * Adds to the shared order list the buttons that mail the marked orders, record them as sent, show
 * cancellation and settlement detail, and pass one order to an entry window. The base window
 * supplies the grid, the search and the marking; this class supplies the frame and the click
 * handlers. The first show runs the first search through FormActivate, guarded by JaFez. A modal
 * show over an open entry window changes the hand-over: SElParPed gives way to RetCap, which
 * leaves the order number in session().PedTra and accepts the dialog.
 */
#include "orders/lookups/order_lookup_003.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/cancellation_panel.h"
#include "ui/progress_strip.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The registry name showEvent looks up. It has to match the name the entry window is registered
// under, or RetCap stays hidden.
const QString kEntryWindow003 = QStringLiteral("TRepForDet037");
}

TRepForDet003::TRepForDet003(QWidget* parent) : OrderListWindow(OrderListDescriptor::lookup003(), parent)
{
    setObjectName(QStringLiteral("RepForDet003"));
    setWindowTitle(descriptor().caption);
    // The lambda creates the button members, so buildFrame must have run it by the time the
    // tooltips and connects below use them; until then they are null.
    buildFrame([this] {
        auto button = [this](const char* name, const QString& caption) { return FormWidgets::button(this, name, caption); };
        TelCan = makeCancellationPanel();
        CadGruCli = button("CadGruCli", QStringLiteral("Enviar por email"));
        SpeedButton1 = button("SpeedButton1", QStringLiteral("Sit.Cancelado"));
        SElParPed = button("SElParPed", QStringLiteral("Seleciona Capa pedido - TAB"));
        RetCap = button("RetCap", QStringLiteral("Retorna Capa Pedido"));
        RetCap->hide();
        CicloPed = button("CicloPed", QStringLiteral("Ciclo Pedido"));
        EnvParaCli = button("EnvParaCli", QStringLiteral("Coloca como enviados para cli."));
        SpeedButton12 = button("SpeedButton12", QStringLiteral("Coloca como enviados para repr."));
        Frame frame;
        frame.side = TelCan;
        frame.foot = {{ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, CadGruCli, SpeedButton1, SElParPed, RetCap, CicloPed},
                      {EnvParaCli, SpeedButton12}};
        return frame;
    });
    EnvParaCli->setToolTip(QStringLiteral("Coloca os pedidos, selecionados, como enviados para os clientes"));
    SpeedButton12->setToolTip(QStringLiteral("Coloca os pedidos, selecionados, como enviados para as representadas"));
    CadGruCli->setEnabled(false); // until the outputs are handed over
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet003::CadGruCliClick);
    connect(EnvParaCli, &QPushButton::clicked, this, &TRepForDet003::EnvParaCliClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet003::SpeedButton12Click);

    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet003::SpeedButton1Click);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet003::CicloPedClick);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet003::OpenOrderInEntryWindow);
    connect(RetCap, &QPushButton::clicked, this, &TRepForDet003::RetCapClick);

    resize(1250, 680);
    StyleFormOnCreate();
    searchBarKeys(true);
}

void TRepForDet003::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    // modal over an open order entry window: the order goes back to it, never to a second one
    const bool overEntry = isModal() && windowRegistry().instance(kEntryWindow003) != nullptr;
    // One of the two buttons is shown and the other hidden, decided anew at each show. gridTab
    // reads RetCap's visibility to tell the two cases apart.
    RetCap->setVisible(overEntry);
    SElParPed->setVisible(!overEntry);
    if (overEntry) { // the entry window's own customer and company stand, not the filters
        clearFilterLabels();
    }
    // JaFez at 1 means the first search was started, so showing the window again keeps its list;
    // markSent puts it back to 0.
    if (JaFez != 1)
        FormActivate();
}

void TRepForDet003::FormActivate()
{
    JaFez = 1;
    firstSearch(CodUsu);
}

void TRepForDet003::SpeedButton1Click() { showCancellation(TelCan); }

void TRepForDet003::CicloPedClick() { openSettlementDetail(); }

void TRepForDet003::OpenOrderInEntryWindow()
{
    if (!openInEntryWindow()) {
        ShowMessageForm(notSelectedMessage());
        focusGrid();
    }
    reloadCompanyOptions();
    ExecutaClick();
}

void TRepForDet003::RetCapClick()
{
    // With no current row nothing is handed over and the window stays open.
    const ListedOrder* r = current();
    if (!r)
        return;
    // PedTra and the customer caption are set before accept(), because closing the modal window
    // gives control back to whoever takes the order.
    session().PedTra = r->pedido;
    entryCaption(r->codigoCliente); // QCli left on the order's customer for the entry window
    accept();
}

bool TRepForDet003::gridTab()
{
    if (RetCap->isVisible())
        return true; // an order entry window is beneath: Tab opens no second one
    OpenOrderInEntryWindow();
    return true;
}

void TRepForDet003::CadGruCliClick() { mailMarked(openMail); }

void TRepForDet003::markSent(OrderListMailing::Target target)
{
    if (!DMTab)
        return;
    OrderListMailing mailing(*DMTab, outputs());
    // An outcome other than Done ends here, without a new search and with JaFez untouched.
    if (onMarked([&](const QList<ListedOrder>& marked) { return mailing.markSent(marked, target); })
        != OrderListMailing::Outcome::Done)
        return;
    JaFez = 0; // the next activation proposes the period again
    ExecutaClick();
}

void TRepForDet003::EnvParaCliClick() { markSent(OrderListMailing::Target::Customer); }
void TRepForDet003::SpeedButton12Click() { markSent(OrderListMailing::Target::Company); }

void TRepForDet003::outputsChanged(bool prints) { CadGruCli->setEnabled(prints); }
