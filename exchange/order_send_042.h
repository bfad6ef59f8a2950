#pragma once
#include "exchange/order_send_window.h"

class HeadOfficeFtpPanel;
class QFrame;
class QPushButton;

// "Envia pedidos para a central por FTP - 042": the period's orders of this machine, narrowed by
// company and customer, listed and marked (FtpSendList); the marked ones go to the head office
// as one order package through the connection panel and are marked sent only once the package
// is on the server. "Enviar" waits for an installed package writer (OrderPackageSender); "Ver
// pedidos" previews the current row's stored order on its company's layout under the sender's
// own print profile, through the outputs handed to the window.
class TRepForDet042 : public OrderSendWindow {
    Q_OBJECT
public:
    explicit TRepForDet042(QWidget* parent = nullptr);

    QFrame* TelaFtp = nullptr; // the FTP panel, hidden until asked for
    HeadOfficeFtpPanel* Tela3 = nullptr;
    QPushButton* Enviar = nullptr;
    QPushButton* SpeedButton15 = nullptr; // "CANCELA"
    QPushButton* EnviarPorFtp = nullptr;  // "Enviar por ftp"

    void EnviarPorFtpClick();
    void EnviarClick();
    void SpeedButton15Click();
};
