#pragma once
// The order window's panel for a customer who is not active (TelCliBlo): the customer's
// situation chosen and stored, or the new order given up.
#include <QFrame>
#include <QList>
#include <functional>

class QPushButton;
class QRadioButton;
class TDMTab;

class CustomerSituationPanel : public QFrame {
    Q_OBJECT
public:
    CustomerSituationPanel(TDMTab& dm, QWidget* parent);

    // The customer whose situation "GRAVA" stores, as the window holds it then.
    void setCustomer(std::function<int()> customer) { customer_ = std::move(customer); }
    // The panel shown with the customer's situation (0 active .. 3 potential) ticked.
    void showSituation(int situacao);

signals:
    // "GRAVA": the situation was stored.
    void saved(int situacao);
    // "Cancela": the panel hid itself.
    void cancelled();

private:
    void save(); // BitBtn3Click

    TDMTab& dm_;
    std::function<int()> customer_;
    QList<QRadioButton*> SitCli;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* SpeedButton81 = nullptr;
};
