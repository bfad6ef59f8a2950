#pragma once
#include "exchange/ftp_exchange_window.h"

#include <QList>
#include <functional>

class HeadOfficeFtpPanel;
class QFrame;
class QPushButton;

// "Envia pedidos para a central por FTP - 042": the orders marked in the send list go to the
// head office as one order package through the connection panel; they are marked sent only
// once the package is on the server. "Enviar" waits for an installed package writer
// (OrderPackageSender).
class TRepForDet042 : public FtpExchangeWindow {
    Q_OBJECT
public:
    explicit TRepForDet042(QWidget* parent = nullptr);

    // The working values of a print request ("Ver pedidos"): empty or 0 until a request sets them.
    QString SCaminho;
    QString ParEmp;
    QString Par;
    int CodCli = 0;
    QString CodCliS;

    QFrame* TelaFtp = nullptr; // the FTP panel, hidden until asked for
    HeadOfficeFtpPanel* Tela3 = nullptr;
    QPushButton* Enviar = nullptr;
    QPushButton* SpeedButton15 = nullptr; // "CANCELA"
    QPushButton* EnviarPorFtp = nullptr;  // "Enviar por ftp"

    // The orders the send list marks "X", in ascending number (none while there is no list).
    std::function<QList<int>()> MarkedOrders;

    void EnviarPorFtpClick();
    void EnviarClick();
    void SpeedButton15Click();

protected:
    void firstActivation() override;

private:
    QList<int> marked() const;
    bool refuseWithoutOrders(const QList<int>& orders);
};
