#pragma once
#include "exchange/phone_side.h"
#include "exchange/remote_update_publication.h"
#include "ui/styled_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class CalendarPopup;
class ProgressStrip;

// "Atualiza computador remoto pelo aplicativo das nuvens - 046". The desktop side publishes a
// seller's update or the general one into the cloud folder and offers the notice by e-mail; the
// phone side builds the phone database and sends a seller's copy to the phone server.
class TRepForDet046 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet046(QWidget* parent = nullptr);

    QLabel* Label7 = nullptr;        // the cloud folder
    QComboBox* Vendedor = nullptr;
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QPushButton* SpeedButton23 = nullptr; // F2 of DatPedIni
    QPushButton* SpeedButton8 = nullptr;  // F2 of DatPedFin
    QCheckBox* SoPed = nullptr;
    QCheckBox* SoCli = nullptr;
    QPushButton* Executa = nullptr;
    QLabel* L1 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* Comprimentando = nullptr;
    QLabel* Relogio = nullptr;
    ProgressStrip* Progresso = nullptr; // also the phone side's activity indicator
    // the phone side
    QPushButton* sbDadosComun = nullptr;
    QPushButton* sbDadosVen = nullptr;
    QPushButton* sbMonCep = nullptr;
    QPushButton* SBOtimiza = nullptr; // hidden
    QCheckBox* NomFan = nullptr;
    QLabel* L3 = nullptr;
    QLabel* L4 = nullptr;
    CalendarPopup* Cal = nullptr;
    QTimer* Timer2 = nullptr;

    // Runs the database copies; the default keeps the window blocked with its strip moving
    // while they run on a worker.
    RemoteUpdatePublication::Runner copyRunner;
    // Runs the phone side's copy and upload; the same default.
    PhoneSide::Runner phoneRunner;

    void VendedorEnter();
    void SoPedClick();
    void ExecutaClick();
    void Timer2Timer();
    void sbDadosComunClick();
    void sbDadosVenClick();
    void sbMonCepClick();
    void SBOtimizaClick();
    const RemoteUpdatePublication::Outcome& lastOutcome() const { return last_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A phone-side step on the GUI thread: the window blocked, the labels and the strip moving.
    PhoneSide::Outcome runPhoneStep(const std::function<PhoneSide::Outcome(PhoneSide&)>& step);
    void NotifySellersByEmail(const RemoteUpdatePublication::Outcome& o, RemoteUpdatePublication& pub);
    bool activated_ = false;
    RemoteUpdatePublication::Outcome last_;
};
