/*
 * Offers three ways to receive orders in one window: packages from the cloud folder, a kept
 * package imported again, and orders from the phones. The first two build a CloudReceiving for
 * each click and write to the log in MemRelPed, while the phone receive works through its own
 * object. Each of the three handlers returns at once when DMTab is missing. FormActivate runs on
 * showing and on every activation, so it has to stay repeatable.
 */
#include "exchange/order_receive_048.h"

#include "data/db_error.h"
#include "data/document_handover.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "exchange/cloud_order_folder.h"
#include "exchange/dm_servidor.h"
#include "exchange/exchange_store.h"
#include "exchange/package_import.h"
#include "exchange/phone_order_receive.h"
#include "platform/core/app_paths.h"
#include "platform/core/shared_routines.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using Kind = FtpOrderReceive::PackageOutcome::Kind;

// The cloud receiver with its import in the cloud profile, moving the window's strip.
struct CloudReceiving {
    // The cloud folder is read from the session when the object is built, so a new object for each
    // click follows a changed setting.
    CloudReceiving(TDMTab& dm, ProgressStrip* strip, FtpOrderReceive::Runner runner)
        : import(dm, PackageImportProfile::cloud()),
          receive(CloudOrderFolder::ofCloudFolder(session().CaminhoDasNuvens), dm.KalmetQuib(), import,
                  AppPaths::ftpDir(), AppPaths::ftpReceivedDir(), std::move(runner))
    {
        import.advance = [strip] { strip->advance(); };
    }
    // Members are built in the order they are declared, and receive is constructed with import, so
    // import must stay first. It is then also destroyed last.
    PackageImport import;
    CloudOrderReceive receive;
};
} // namespace

TRepForDet048::TRepForDet048(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet048"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QHBoxLayout(this);

    TelPed = new QFrame(this);
    TelPed->setObjectName(QStringLiteral("TelPed"));
    auto* log = new QVBoxLayout(TelPed);
    MemRelPed = new QPlainTextEdit(TelPed);
    MemRelPed->setObjectName(QStringLiteral("MemRelPed"));
    MemRelPed->setReadOnly(true);
    MemRelPed->setMinimumWidth(420);
    Retorna = new QPushButton(QStringLiteral("Retorna"), TelPed);
    Retorna->setObjectName(QStringLiteral("Retorna"));
    log->addWidget(MemRelPed, 1);
    log->addWidget(Retorna, 0, Qt::AlignLeft);
    // The log panel stays hidden until a receive has found something; Retorna hides it again.
    TelPed->hide();
    outer->addWidget(TelPed, 1);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("Tela1"));
    auto* lay = new QVBoxLayout(main);
    lay->addWidget(new QLabel(QStringLiteral("Recebe pedidos por  APP DA NUVEM - 048"), main));
    auto* user = new QHBoxLayout;
    NomUsu = new QLineEdit(main);
    NomUsu->setObjectName(QStringLiteral("NomUsu"));
    NomUsu->setMaxLength(18);
    user->addWidget(new QLabel(QStringLiteral("Nome Usuario"), main));
    user->addWidget(NomUsu);
    user->addStretch(1);
    lay->addLayout(user);
    SpeedButton1 = new QPushButton(QStringLiteral("RECEBE PEDIDOS DAS NUVENS  (dropbox, onedriver)"), main);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton3 = new QPushButton(QStringLiteral("REPROCESSA PEDIDO"), main);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setStyleSheet(QStringLiteral("color: red"));
    SpeedButton2 = new QPushButton(QStringLiteral("Recebe pedidos celular"), main);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    for (QPushButton* b : {SpeedButton1, SpeedButton3, SpeedButton2})
        lay->addWidget(b);
    Progresso = new ProgressStrip(main);
    lay->addWidget(Progresso);
    lay->addStretch(1);
    outer->addWidget(main, 1);

    // The dialog sits behind a replaceable function, and an empty result means that the choice was
    // cancelled.
    chooseKeptCopy = [this] {
        return QFileDialog::getOpenFileName(this, QString(), AppPaths::ftpReceivedDir(), QStringLiteral("*.rar"));
    };
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet048::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet048::SpeedButton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet048::SpeedButton2Click);
    connect(Retorna, &QPushButton::clicked, this, &TRepForDet048::RetornaClick);
    StyleFormOnCreate();
    conventions().setEscCloses(NomUsu);
}

void TRepForDet048::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Showing a window usually activates it too, so FormActivate can run twice in a row, once from
    // here and once from changeEvent.
    FormActivate();
}

void TRepForDet048::changeEvent(QEvent* e)
{
    StyledWindow::changeEvent(e);
    // This event also arrives when the window loses activation, so the second test lets through
    // only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TRepForDet048::FormActivate()
{
    // The lookout may not exist, hence the test on the pointer.
    if (OrderLookout* l = orderLookout())
        l->stopTimer();
    // The name is set again at every activation, so text typed into the field does not last beyond
    // it.
    NomUsu->setText(GetWindowsUserName());
    // The timer and the user name need no database, so they are handled before this exit.
    if (!DMTab)
        return;
    try {
        // A database error is shown and goes no further, so the window stays open and its buttons
        // can still be used.
        ExchangeStore::OpenReceiptQueries(*DMTab);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
}

FtpOrderReceive::Runner TRepForDet048::runner()
{
    // Each piece of work given to the runner moves this window's strip. The window must outlive
    // the runner, which holds a pointer to it.
    return [this](const std::function<void()>& work) { runWithProgress(this, Progresso, work); };
}

void TRepForDet048::appendLog(const QStringList& lines)
{
    for (const QString& l : lines)
        MemRelPed->appendPlainText(l);
}

void TRepForDet048::SpeedButton1Click()
{
    if (!DMTab)
        return;
    CloudReceiving cloud(*DMTab, Progresso, runner());
    // Each cloud receive starts with an empty log, even when it then stops early.
    MemRelPed->clear();
    {
        ProgressScope busy(this, Progresso);
        report_ = cloud.receive.receive();
    }
    // A stop ends the handler before the log and the summary, so the log panel stays as it was,
    // shown or hidden.
    if (!report_.stopMessage.isEmpty()) {
        Messages::plain(report_.stopMessage, QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    // Copy errors do not end the handler: each gets its own message, and the log and the summary
    // still follow.
    for (const QString& e : report_.copyErrors)
        Messages::plain(e);
    appendLog(report_.log);
    ShowMessageForm(report_.summary());
    // With nothing found the user sees just the summary, and the panel is not opened.
    if (report_.found())
        TelPed->show();
}

void TRepForDet048::SpeedButton3Click()
{
    if (!DMTab)
        return;
    CloudReceiving cloud(*DMTab, Progresso, runner());
    QString error;
    // The folders are prepared before the choice, so the default dialog opens in a folder that is
    // there. A failure is shown and ends the handler before anything is chosen.
    if (!FtpOrderReceive::prepareFolders(AppPaths::ftpDir(), AppPaths::ftpReceivedDir(), &error)) {
        Messages::plain(error, QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    const QString chosen = chooseKeptCopy ? chooseKeptCopy() : QString();
    // A cancelled choice ends quietly, with nothing imported or logged.
    if (chosen.isEmpty())
        return;
    FtpOrderReceive::PackageOutcome out;
    {
        ProgressScope busy(this, Progresso);
        out = cloud.receive.reprocess(chosen);
    }
    // The log is not cleared here, so the lines of a reprocess follow those of earlier runs. They
    // are added for a failure too.
    appendLog(out.log);
    // Every outcome other than Failed gets the completion message.
    if (out.kind == Kind::Failed)
        ShowMessageForm(out.name + QStringLiteral(": ") + out.reason);
    else
        ShowMessageForm(QStringLiteral("PROCESSO EFETIVAO!!"));
}

void TRepForDet048::SpeedButton2Click()
{
    if (!DMTab)
        return;
    PhoneOrderReceive receive(*DMTab, *TDMServidor::renew());
    // The two numbers handed over are ignored: the strip moves one step per call and shows
    // activity, not a share of the total.
    receive.progress = [strip = Progresso](int, int) { strip->advance(); };
    // the server's steps on a worker, so the window keeps painting while it waits
    receive.network = runner();
    // There is no inner block here, so the strip stays busy until the handler returns, through the
    // whole phone receive.
    ProgressScope busy(this, Progresso);
    receive.receive();
}

void TRepForDet048::RetornaClick() { TelPed->hide(); }
