#pragma once
#include "orders/windows/order_items_window_040.h"

// "Itens do orçamento - 005": the items of the quote open in the quote window, worked on as a
// set. The opener sets Pedido and CodRep and shows it without waiting; every return to it
// reads the quote's items again.
class TRepForDet005 : public TRepForDet040 {
    Q_OBJECT
public:
    explicit TRepForDet005(QWidget* parent = nullptr);
};
