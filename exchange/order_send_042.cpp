/*
 * Sends the marked orders to the head office by FTP in two steps: "Enviar por ftp" narrows the
 * list to the marked rows and lays the connection panel over it, and "Enviar" in that panel writes
 * the package, uploads it and records the orders as sent. The list, filters and marks come from
 * OrderSendWindow, while the connection belongs to the panel Tela3. Both steps read the marks
 * afresh, so nothing is carried from one to the other. The order of work in EnviarClick matters:
 * orders are recorded as sent after the upload has succeeded.
 */
#include "exchange/order_send_042.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "exchange/ftp_send_list.h"
#include "exchange/head_office_ftp_panel.h"
#include "exchange/order_package_sender.h"
#include "exchange/order_package_upload.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "platform/archive/archive_error.h"
#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/grid_gesture.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Runs `run` on a double click on the widgets it watches.
class DoubleClickWatch : public QObject {
public:
    DoubleClickWatch(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            run_();
        // Not consumed, so the watched widget still handles the double click itself, such as
        // selecting a word in a date field.
        return false;
    }

private:
    std::function<void()> run_;
};
} // namespace

// The profile asks for a period starting 20 days back, no search at the first activation, orders
// with an empty PEDIDOVENDEDOR listed and sent rows not drawn green. The base constructor has
// finished when this body runs, so the footer and the date fields already exist here.
TRepForDet042::TRepForDet042(QWidget* parent)
    : OrderSendWindow(QStringLiteral("RepForDet042"), QStringLiteral("Envia pedidos para a central por FTP - 042"),
                      {QStringLiteral("Mostrar para enviar"), 20, false, true, false, true, OutputCaller::HeadOfficeSender}, parent)
{
    setObjectName(QStringLiteral("RepForDet042"));
    setWindowTitle(QStringLiteral("ENVIA PEDIDOS CENTRAL"));
    setClosePictureHidesKeyboard(true);

    // laid over the scroll box when asked for: under the filters and the list it would be out
    // of view on a small screen
    TelaFtp = new QFrame(this);
    TelaFtp->setObjectName(QStringLiteral("TelaFtp"));
    TelaFtp->setFrameShape(QFrame::Box);
    TelaFtp->setAutoFillBackground(true);
    auto* ftp = new QVBoxLayout(TelaFtp);
    Tela3 = new HeadOfficeFtpPanel(QStringLiteral("Desconectar"), TelaFtp);
    ftp->addWidget(Tela3);
    auto* buttons = new QHBoxLayout;
    Enviar = new QPushButton(QStringLiteral("Enviar"), TelaFtp);
    Enviar->setObjectName(QStringLiteral("Enviar"));
    SpeedButton15 = new QPushButton(QStringLiteral("CANCELA"), TelaFtp);
    SpeedButton15->setObjectName(QStringLiteral("SpeedButton15"));
    buttons->addWidget(Enviar);
    buttons->addWidget(SpeedButton15);
    buttons->addStretch(1);
    ftp->addLayout(buttons);
    TelaFtp->hide();
    body()->addStretch(1);

    EnviarPorFtp = new QPushButton(QStringLiteral("Enviar por ftp"), TelaRodape);
    EnviarPorFtp->setObjectName(QStringLiteral("EnviarPorFtp"));
    footer()->addWidget(EnviarPorFtp);

    // the package is written by a later part of the program, which installs its writer
    offerFunction(Enviar, OrderPackageSender::installed(), QStringLiteral("Envio do pacote de pedidos"));
    connect(EnviarPorFtp, &QPushButton::clicked, this, &TRepForDet042::EnviarPorFtpClick);
    connect(Enviar, &QPushButton::clicked, this, &TRepForDet042::EnviarClick);
    connect(SpeedButton15, &QPushButton::clicked, this, &TRepForDet042::SpeedButton15Click);
    connect(Tela3, &HeadOfficeFtpPanel::fieldDoubleClicked, this, &TRepForDet042::ShowTouchKeyboard);
    hideKeyboardOnClick(TelaFtp);
    // the on-screen keyboard comes up on a double click on the filter panel or a period field
    auto* keyboard = new DoubleClickWatch(this, [this] { ShowTouchKeyboard(); });
    for (QWidget* w : {static_cast<QWidget*>(TelaFiltro), static_cast<QWidget*>(DatPedIni), static_cast<QWidget*>(DatPedFin)})
        w->installEventFilter(keyboard);
    // Comes after the last widget is made. It rounds TelaFiltro and TelaGrade but knows nothing of
    // TelaFtp, which is rounded separately.
    finishSetUp();
    RoundEditCorners(TelaFtp);
}

void TRepForDet042::EnviarPorFtpClick()
{
    Tela3->loadRow(true);
    // With nothing marked, the full list is shown again, since a marked-only view would be empty
    // and leave no row to double click.
    if (refuseWithoutOrders(marked())) {
        showMarkedOnly(false);
        return;
    }
    showMarkedOnly(true);
    FloatingPanel::open(TelaFtp, ScrollBox->mapTo(this, QPoint(0, 0)), nullptr, ScrollBox);
}

void TRepForDet042::EnviarClick()
{
    // Tested first, so that no package is written for a send that could not leave.
    if (!Tela3->isConnected()) {
        ShowMessageForm(QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!"));
        Tela3->ConnectButton->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::unique_ptr<OrderPackageSender> sender = OrderPackageSender::make(*DMTab);
    const QList<int> orders = marked();
    // Without a sender the click ends here and the orders are not examined.
    if (!sender || refuseWithoutOrders(orders))
        return;
    OrderPackageSender::Package package;
    try {
        package = sender->WriteOrderPackage(orders);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    } catch (const Archive::ArchiveError& e) {
        ShowMessageForm(e.message());
        return;
    }
    Net::FtpClient* ftp = Tela3->client();
    const Net::FtpResult sent = runWithProgress(this, nullptr, [&] {
        return OrderPackageUpload::UploadOrderPackage(*ftp, package.path, package.name);
    });
    if (!sent.ok()) {
        ShowMessageForm(sent.message); // nothing marked: the orders wait for the next send
        return;
    }
    // The package is already on the server at this point. If recording fails, the reason is shown
    // in place of the success message.
    try {
        sender->MarkOrdersSent(package);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("PEDIDO(S) ENVIADO(S)!!"));
}

void TRepForDet042::SpeedButton15Click()
{
    Tela3->disconnectNow();
    TelaFtp->hide();
}
