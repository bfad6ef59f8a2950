#pragma once
// The outputs of every sales document kind the printing library has a print kind for: the
// order and the quote print through one print request each; the mail hand-off and the
// workbook come with DocumentOutputsBase. The application makes one and hands it to the
// registrations of the windows that print.
#include "orders/service/document_outputs_base.h"

class DocumentPrinter final : public DocumentOutputsBase {
public:
    // Null: the process's data module (DMTab) at the time of each request.
    explicit DocumentPrinter(TDMTab* dm = nullptr) : DocumentOutputsBase(dm) {}

    bool prints(const SalesDocumentKind& kind) const override;
    // Prints the stored document numbered `r.number` with its own company's options; a kind
    // without a print recipe is not done.
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override;
};
