/*
 * Ties the connection panel, the list of server files and three actions together. A connection
 * reported by Tela3 fills the list, and receiving and deleting work over that same connection; a
 * completed receive also closes it. Reprocessing needs no connection, since it starts from a kept
 * copy. Both importing actions go through readyToImport first, and long work passes through
 * runWithProgress.
 */
#include "exchange/order_receive_043.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "exchange/head_office_ftp_panel.h"
#include "platform/core/app_paths.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet043::TRepForDet043(QWidget* parent)
    : FtpExchangeWindow(QStringLiteral("RepForDet043"), QStringLiteral("RECEBE PEDIDOS  FTP - 043"), parent)
{
    setObjectName(QStringLiteral("RepForDet043"));
    setWindowTitle(QStringLiteral("RECEBE PEDIDO FTP"));

    Tela3 = new HeadOfficeFtpPanel(QStringLiteral("Descnnectar"), this);
    body()->addWidget(Tela3);

    Tela1 = new QFrame(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* list = new QVBoxLayout(Tela1);
    DirectoryListBox = new QListWidget(Tela1);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setMinimumHeight(160);
    list->addWidget(DirectoryListBox, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("RECEBE PEDIDOS"), Tela1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton3 = new QPushButton(QStringLiteral("REPROCESSA "), Tela1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton2 = new QPushButton(QStringLiteral("ELIMINA POSICIONADO"), Tela1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    // in the footer, in view however the panels above scroll
    int at = 1; // after "Teclado"
    // The index rises with each button, so they stand at 1, 2 and 3 in the order of this list,
    // which is not the order of their numbers.
    for (QPushButton* b : {SpeedButton1, SpeedButton3, SpeedButton2})
        footer()->insertWidget(at++, b);
    Progresso = new ProgressStrip(Tela1);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedHeight(8);
    Progresso->hide();
    list->addWidget(Progresso);
    body()->addWidget(Tela1, 1);

    // connectionChanged reads the folder to list from this hidden edit, so it must exist and hold
    // a folder before a connection can be reported.
    CurrentDirEdit = new QLineEdit(QString::fromLatin1(FtpOrderReceive::kServerFolder), this);
    CurrentDirEdit->setObjectName(QStringLiteral("CurrentDirEdit"));
    CurrentDirEdit->hide();

    // receiving and reprocessing import, which a later part of the program installs
    for (QPushButton* b : {SpeedButton1, SpeedButton3})
        offerFunction(b, PackageImporter::installed(), QStringLiteral("Importação dos pacotes de pedidos"));

    chooseKeptCopy = [this] {
        return QFileDialog::getOpenFileName(this, QString(), AppPaths::ftpReceivedDir(), QStringLiteral("*.rar"));
    };
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet043::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet043::SpeedButton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet043::SpeedButton2Click);
    connect(Tela3, &HeadOfficeFtpPanel::connectionChanged, this, &TRepForDet043::connectionChanged);
    connect(Tela3, &HeadOfficeFtpPanel::fieldDoubleClicked, this, &TRepForDet043::ShowTouchKeyboard);
    // The list needs a single element type, hence the casts to QWidget. The list box gives its
    // viewport because that is the widget that receives clicks inside a list.
    for (QWidget* w : {static_cast<QWidget*>(Tela1), static_cast<QWidget*>(Tela3), DirectoryListBox->viewport()})
        hideKeyboardOnClick(w);
    StyleFormOnCreate();
    RoundEditCorners(Tela1);
    RoundEditCorners(Tela3);
}

void TRepForDet043::firstActivation()
{
    Par = session().Par;
    Tela3->loadRow(false);
}

FtpOrderReceive::Runner TRepForDet043::runner()
{
    // The runner captures this, so it must not be used after the window is gone.
    return [this](const std::function<void()>& work) { runWithProgress(this, Progresso, work); };
}

void TRepForDet043::connectionChanged(bool connected)
{
    // Losing the connection changes nothing here; endConnection clears the list itself.
    if (connected)
        ListServerFolder(CurrentDirEdit->text()); // a folder it cannot list leaves the list empty
}

bool TRepForDet043::ListServerFolder(const QString& folder)
{
    Net::FtpClient* ftp = Tela3->client();
    if (!ftp)
        return false;
    QList<Net::FtpEntry> entries;
    // The rows go into a local list first, so a refused folder leaves the list box and the folder
    // text untouched.
    const Net::FtpResult r = FtpOrderReceive::listFolder(*ftp, folder, &entries, runner());
    if (!r.ok())
        return false;
    // The text comes from the client after the change of folder, not from the argument, so it
    // shows where the connection really stands.
    CurrentDirEdit->setText(ftp->currentFolder());
    DirectoryListBox->clear();
    for (const Net::FtpEntry& e : entries)
        DirectoryListBox->addItem(e.name);
    return true;
}

void TRepForDet043::endConnection()
{
    Tela3->disconnectNow();
    CurrentDirEdit->setText(QStringLiteral("/"));
    DirectoryListBox->clear();
    // The next connection lists whatever this edit holds, so it must end on the order folder.
    CurrentDirEdit->setText(QString::fromLatin1(FtpOrderReceive::kServerFolder));
}

std::unique_ptr<PackageImporter> TRepForDet043::readyToImport()
{
    // Without an installed import the result is nullptr and no message appears; a folder problem
    // is shown to the user before nullptr is returned.
    std::unique_ptr<PackageImporter> importer = PackageImporter::make(*DMTab);
    if (!importer)
        return nullptr;
    importer->advance = [strip = Progresso] { strip->advance(); };
    QString error;
    if (!FtpOrderReceive::prepareFolders(AppPaths::ftpDir(), AppPaths::ftpReceivedDir(), &error)) {
        Messages::plain(error);
        return nullptr;
    }
    return importer;
}

void TRepForDet043::SpeedButton1Click()
{
    // Tested before readyToImport, because that call empties the work folder.
    if (!Tela3->isConnected()) {
        ShowMessageForm(QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO"));
        return;
    }
    const std::unique_ptr<PackageImporter> importer = readyToImport();
    if (!importer)
        return;
    CurrentDirEdit->setText(QString::fromLatin1(FtpOrderReceive::kServerFolder));
    // The receive is given the importer by reference, so the importer is declared earlier and
    // outlives it.
    FtpOrderReceive receive(Tela3->client(), DMTab->KalmetQuib(), *importer, AppPaths::ftpDir(),
                            AppPaths::ftpReceivedDir(), runner());
    {
        // The inner block ends the busy state before any of the messages below appear.
        ProgressScope busy(this, Progresso);
        report_ = receive.receive();
    }
    DirectoryListBox->clear();
    DirectoryListBox->addItems(report_.listed);
    if (!report_.stopMessage.isEmpty()) {
        Messages::plain(report_.stopMessage);
        // A stop with the connection still up returns here and leaves it open, with the files
        // found still listed. When the connection is gone as well, the code goes on to close up,
        // and the stop message already shown replaces the general one.
        if (!report_.notConnected)
            return;
    }
    if (report_.notConnected) {
        if (report_.stopMessage.isEmpty())
            Messages::plain(QStringLiteral("Vc. não está conectado"));
        endConnection();
        return;
    }
    // The connection is closed before the summary is shown.
    endConnection();
    ShowMessageForm(report_.summary());
    DirectoryListBox->clear();
}

void TRepForDet043::SpeedButton3Click()
{
    // The folders are prepared before the dialog opens, so the folder it starts in is there.
    const std::unique_ptr<PackageImporter> importer = readyToImport();
    if (!importer)
        return;
    const QString chosen = chooseKeptCopy ? chooseKeptCopy() : QString();
    if (chosen.isEmpty())
        return;
    // No client is passed, because the package comes from a local file.
    FtpOrderReceive receive(nullptr, DMTab->KalmetQuib(), *importer, AppPaths::ftpDir(), AppPaths::ftpReceivedDir(),
                            runner());
    FtpOrderReceive::PackageOutcome out;
    {
        ProgressScope busy(this, Progresso);
        out = receive.reprocess(chosen);
    }
    // Only a failure is reported; any other outcome ends without a message.
    if (out.kind == FtpOrderReceive::PackageOutcome::Kind::Failed)
        ShowMessageForm(out.name + QStringLiteral(": ") + out.reason);
}

void TRepForDet043::SpeedButton2Click()
{
    const QListWidgetItem* item = DirectoryListBox->currentItem();
    Net::FtpClient* ftp = Tela3->client();
    bool done = false;
    if (item && ftp && Tela3->isConnected()) {
        // The text is copied because listing the folder again deletes the list's items.
        const QString name = item->text();
        Net::FtpResult r;
        runWithProgress(this, nullptr, [&] { r = ftp->remove(name); });
        // The folder is listed again only after a successful delete. No selection, no connection,
        // a refused delete and a failed listing all leave done false and share the message below.
        done = r.ok() && ListServerFolder(ftp->currentFolder());
    }
    if (!done)
        ShowMessageForm(QStringLiteral("CLIQUE NO ITEM QUE DESEJA DELETAR!!! - NÃO HÁ ITEM PARA ELIMINAR"));
}
