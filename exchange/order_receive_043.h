#pragma once
#include "exchange/ftp_exchange_window.h"
#include "exchange/ftp_order_receive.h"

#include <functional>

class HeadOfficeFtpPanel;
class ProgressStrip;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;

// "RECEBE PEDIDOS  FTP - 043": the head office connects to its FTP server with the account of
// CONREM, sees the folder "/PEDIDOS", receives every order package there (FtpOrderReceive),
// imports a kept copy again ("REPROCESSA ") and deletes one listed file on the server. The
// receive and the reprocess wait for an installed package import (PackageImporter).
class TRepForDet043 : public FtpExchangeWindow {
    Q_OBJECT
public:
    explicit TRepForDet043(QWidget* parent = nullptr);

    HeadOfficeFtpPanel* Tela3 = nullptr;
    QFrame* Tela1 = nullptr;
    QListWidget* DirectoryListBox = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "RECEBE PEDIDOS"
    QPushButton* SpeedButton3 = nullptr; // "REPROCESSA "
    QPushButton* SpeedButton2 = nullptr; // "ELIMINA POSICIONADO"
    QLineEdit* CurrentDirEdit = nullptr; // hidden: the server folder
    ProgressStrip* Progresso = nullptr;  // moves while packages come down and are imported

    QString Par;

    // The kept copy to import again; empty when the choice was cancelled. The default opens the
    // file dialog in "CopiaRecebidos" with the filter "*.rar".
    std::function<QString()> chooseKeptCopy;

    void SpeedButton1Click(); // RECEBE PEDIDOS
    void SpeedButton3Click(); // REPROCESSA
    void SpeedButton2Click(); // ELIMINA POSICIONADO
    // Lists the folder into the list box; false when the server refused it.
    bool ListServerFolder(const QString& folder);

    // The outcome of the last receive, for the caller.
    const FtpOrderReceive::Report& lastReport() const { return report_; }

protected:
    void firstActivation() override;

private:
    void connectionChanged(bool connected);
    void endConnection();
    // The import, with the work folder emptied and both folders there; nullptr when not.
    std::unique_ptr<PackageImporter> readyToImport();
    FtpOrderReceive::Runner runner();
    FtpOrderReceive::Report report_;
};
