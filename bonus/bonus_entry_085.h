#pragma once
#include "orders/windows/order_entry_037.h"

class DocumentOutputs;

// "Inclusão de bonificação - 085": one bonus (free goods) of one customer. The order window
// over the bonus's profile: its tables, register, messages, titles and the rules that differ are
// the kind's; its footer rows are the footer bar's own commands, the mail to the represented
// company among them.
class TRepForDet085 : public TRepForDet037 {
    Q_OBJECT

public:
    // `outputs` (not owned, may be null: the output commands wait) prints the bonus.
    explicit TRepForDet085(DocumentOutputs* outputs = nullptr, QWidget* parent = nullptr);

    // "Enviar por email para a representada": the customer's mail refusals, then the bonus's
    // PDF mailed to the company; true when the e-mail window was shown.
    bool SpeedButton35Click();

    // What the preview after "Cálculo do pedido" says while nothing prints a bonus.
    static QString noPrintMessage() { return SalesDocumentKind::bonus().finish.previewUnavailable; }
};
