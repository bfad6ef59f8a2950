#pragma once
#include "orders/windows/order_entry_037.h"

class DocumentOutputs;

// "Inclusão de orçamentos - 004": one quote of one customer. The order window over the quote's
// profile: its tables, numbering from the highest header, messages, titles, swipes and the rules
// that differ are the kind's; both footer rows are the footer bar's own commands.
class TRepForDet004 : public TRepForDet037 {
    Q_OBJECT

public:
    // `outputs` (not owned, may be null: the output commands wait) prints the quote.
    explicit TRepForDet004(DocumentOutputs* outputs = nullptr, QWidget* parent = nullptr);
};
