#pragma once
#include "orders/windows/order_items_window_040.h"

// "Itens da bonificação- 086": the items of the bonus open in the bonus window, worked on as a
// set. The opener sets Pedido and CodRep and shows it modally; on its return the bonus counts
// as not calculated.
class TRepForDet086 : public TRepForDet040 {
    Q_OBJECT
public:
    explicit TRepForDet086(QWidget* parent = nullptr);
};
