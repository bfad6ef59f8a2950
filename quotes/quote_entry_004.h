#pragma once
#include "orders/windows/order_entry_037.h"

// "Inclusão de orçamentos - 004": one quote of one customer. The order window over the quote's
// profile: its tables, numbering from the highest header, messages, titles and the rules that
// differ are the kind's; nothing of the quote's own is coded here.
class TRepForDet004 : public TRepForDet037 {
    Q_OBJECT

public:
    explicit TRepForDet004(QWidget* parent = nullptr);
};
