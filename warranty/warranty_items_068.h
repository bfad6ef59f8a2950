#pragma once
#include "orders/windows/order_items_window_040.h"

// "Itens da garantia- 068": the items of the claim open in the claim window, worked on as a
// set. The opener sets Pedido and CodRep and shows it modally; what differs from the order's
// window (no repricing, no close while an item has quantity 0) is the claim kind's.
class TRepForDet068 : public TRepForDet040 {
    Q_OBJECT
public:
    explicit TRepForDet068(QWidget* parent = nullptr);
};
