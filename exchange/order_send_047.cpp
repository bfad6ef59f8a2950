/*
 * Sends the marked orders as one package into the cloud folder and then opens a notice in the
 * e-mail window. CloudOrderSend does the sending and reports an outcome; this window supplies the
 * marks, the folders and the progress display, and shows the result.
 */
#include "exchange/order_send_047.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "ui/grid_gesture.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QPushButton>

// The profile asks for today alone, searched at the first activation, with orders whose
// PEDIDOVENDEDOR is empty left out and sent rows drawn green.
TRepForDet047::TRepForDet047(QWidget* parent)
    : OrderSendWindow(QStringLiteral("RepForDet047"), QStringLiteral("Envia ped. para a central pelo aplicativo das nuvens - 047"),
                      {QStringLiteral("Executa pesquisa"), 0, true, false, true, false}, parent)
{
    setObjectName(QStringLiteral("TRepForDet047"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    CadGruCli = new QPushButton(QStringLiteral("Enviar para apli.das nuvens"), TelaRodape);
    CadGruCli->setObjectName(QStringLiteral("CadGruCli"));
    footer()->addWidget(CadGruCli);
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet047::CadGruCliClick);
    finishSetUp();
    // Completes the Esc chain begun in finishSetUp: button or grid to DatPedFin, then DatPedIni,
    // then close.
    conventions().setEscTarget(Mostrar, DatPedFin);
    conventions().setEscTarget(DBGrid1, DatPedFin);
    enableSwipeScrolling(DBGrid1, &swipeStop_);
}

void TRepForDet047::CadGruCliClick()
{
    if (!DMTab)
        return;
    const QList<int> orders = marked();
    if (refuseWithoutOrders(orders)) {
        showMarkedOnly(false);
        return;
    }
    showMarkedOnly(true);
    CloudOrderSend send(*DMTab, AppPaths::toNative(session().CaminhoDasNuvens), AppPaths::ftpDir(),
                        [this](const std::function<void()>& work) { runWithProgress(this, nullptr, work); });
    const CloudOrderSend::Outcome out = send.send(orders);
    // Any other status stops before the notice, so no e-mail announces a package that did not go.
    if (out.status != CloudOrderSend::Outcome::Status::Sent) {
        ShowMessageForm(out.message);
        return;
    }
    try {
        openMailWindow(send.notice(out.package, session().CodUS));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged()); // the package went; only the notice could not be made
    }
    ShowMessageForm(out.message);
}
