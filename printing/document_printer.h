#pragma once
// The outputs of every sales document kind the printing library has a print kind for: one
// print request of the kind's print kind under the caller's profile; the mail hand-off and the
// workbook come with DocumentOutputsBase. The application makes one and hands it to the
// registrations of the windows that print.
#include "orders/service/document_outputs_base.h"
#include "orders/service/order_print.h"

class DocumentPrinter final : public DocumentOutputsBase {
public:
    // Null: the process's data module (DMTab) at the time of each request.
    explicit DocumentPrinter(TDMTab* dm = nullptr) : DocumentOutputsBase(dm) {}

    bool prints(const SalesDocumentKind& kind) const override;
    // Prints the stored document numbered `r.number` with its own company's options, items
    // and customer (`r.company` is the caller's view only); a kind or caller without a print
    // profile is not done. A failure is shown once with the document's number and why (inside
    // QuietPrintFailures the caller gathers the reasons instead).
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override;
    // The same print with the request's own result.
    PrintResult printDocument(const SalesDocumentKind& kind, int mode, const OutputRequest& r);
    // "Ver pedidos" of the products-sold report: the preview of the stored order numbered
    // `order` on its company's layout (TipoRelatorio, null: 0), under the report's profile.
    OutputOutcome PrintOrder095(int order);
    // "Ver pedidos" of the head-office sender (042): the same preview under the sender's
    // profile.
    OutputOutcome PrintOrder042(int order);

private:
    // The preview of the stored order numbered `order` on its stored company's layout under
    // `caller`'s profile.
    OutputOutcome printStoredOrder(int order, OutputCaller caller);
};
