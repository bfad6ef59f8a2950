#pragma once
#include "exchange/cloud_order_receive.h"
#include "ui/styled_window.h"

#include <functional>

class ProgressStrip;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Recebe pedidos por  APP DA NUVEM - 048": the head office receives every order package waiting
// in the cloud folder's "PEDIDOS" (CloudOrderReceive, the import in its cloud profile) and shows
// the receive log in the panel TelPed, or imports a kept copy again ("REPROCESSA PEDIDO").
// Every activation stops the main timer's look-out.
class TRepForDet048 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet048(QWidget* parent = nullptr);

    QLineEdit* NomUsu = nullptr;         // the Windows user, Esc closes
    QPushButton* SpeedButton1 = nullptr; // "RECEBE PEDIDOS DAS NUVENS  (dropbox, onedriver)"
    QPushButton* SpeedButton3 = nullptr; // "REPROCESSA PEDIDO"
    QPushButton* SpeedButton2 = nullptr; // "Recebe pedidos celular"
    QFrame* TelPed = nullptr;            // the receive log, hidden until a receive met a package
    QPlainTextEdit* MemRelPed = nullptr;
    QPushButton* Retorna = nullptr;
    ProgressStrip* Progresso = nullptr;

    // The kept copy to import again; empty when the choice was cancelled. The default opens the
    // file dialog in "CopiaRecebidos" with the filter "*.rar".
    std::function<QString()> chooseKeptCopy;

    void FormActivate();
    void SpeedButton1Click(); // cloud receive
    void SpeedButton3Click(); // reprocess
    void SpeedButton2Click(); // phone-order receive
    void RetornaClick();

    const CloudOrderReceive::Report& lastReport() const { return report_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void appendLog(const QStringList& lines);
    FtpOrderReceive::Runner runner();
    CloudOrderReceive::Report report_;
};
