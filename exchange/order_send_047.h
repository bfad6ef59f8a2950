#pragma once
#include "exchange/cloud_order_send.h"
#include "exchange/order_send_window.h"

class QPushButton;

// "Envia ped. para a central pelo aplicativo das nuvens - 047": the day's orders of this machine
// (PEDIDOVENDEDOR 0), narrowed by company and customer, listed at the first activation and
// marked; "Enviar para apli.das nuvens" sends the marked ones as one package into the cloud
// folder (CloudOrderSend), marks them sent once the package is there whole, opens the notice in
// the e-mail window and says where it went. Not entered in the open-window list.
class TRepForDet047 : public OrderSendWindow {
    Q_OBJECT
public:
    explicit TRepForDet047(QWidget* parent = nullptr);

    QPushButton* CadGruCli = nullptr; // "Enviar para apli.das nuvens"

    void CadGruCliClick();

private:
    bool swipeStop_ = false; // a swipe's scroll stops when set
};
