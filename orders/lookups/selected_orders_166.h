#pragma once
#include "orders/lookups/order_list_window.h"

// "Exclue pedidos selecionados - 166": the orders of a period, marked and deleted with what
// hangs on them (SelectedOrdersDeletion), each order whole or not at all.
class TRepForDet166 : public OrderListWindow {
    Q_OBJECT
public:
    explicit TRepForDet166(QWidget* parent = nullptr);

    QPushButton* CicloPed = nullptr; // "Elimina pedidos selecionados"
    int JaFez = 0;

    void CicloPedClick();

protected:
    void showEvent(QShowEvent* e) override;
};
