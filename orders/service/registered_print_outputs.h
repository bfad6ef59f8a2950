#pragma once
// The outputs over the process's registered order print entry, for the windows and lists not
// yet handed their DocumentOutputs by their registry factory. Goes with orderprint::entry().
#include "orders/service/document_outputs_base.h"

class RegisteredPrintOutputs final : public DocumentOutputsBase {
public:
    using DocumentOutputsBase::DocumentOutputsBase;
    // The order kind, while a print entry is registered.
    bool prints(const SalesDocumentKind& kind) const override;
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override;
};

// One per process, over DMTab.
DocumentOutputs& registeredPrintOutputs();
