#pragma once
#include "orders/windows/order_entry_037.h"

class DocumentOutputs;
class WarrantySituationPanel;

// "Inclusão de garantia - 067": one warranty claim of one customer. The order window over the
// claim's profile: its tables, register, texts, header fields, footer and swipes are the kind's;
// the window adds the claim's situation panel, which the header page's "SITUAÇÃO DA GARANTIA"
// opens.
class TRepForDet067 : public TRepForDet037 {
    Q_OBJECT

public:
    // `outputs` (not owned, may be null: the output commands wait) prints the claim.
    explicit TRepForDet067(DocumentOutputs* outputs = nullptr, QWidget* parent = nullptr);

    WarrantySituationPanel* situationPanel() const { return TelSitGar; }
    // "SITUAÇÃO DA GARANTIA": the panel over the pages with the claim's stored situation.
    void SpeedButton52Click();

private:
    WarrantySituationPanel* TelSitGar = nullptr;
};
