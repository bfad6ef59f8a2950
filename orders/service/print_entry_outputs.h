#pragma once
// The outputs over the print entry the printing library registers today, handed to the order
// window while no library hands its own DocumentOutputs.
#include "orders/service/document_outputs.h"

class PrintEntryOutputs : public DocumentOutputs {
public:
    static PrintEntryOutputs& instance();

    // Orders only, and only once a print entry is registered.
    bool prints(const SalesDocumentKind& kind) const override;
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override;
    bool mailHandOff(const SalesDocumentKind& kind, const OutputRequest& r) override;
    // Nothing: the window writes its workbook itself.
    OutputOutcome sheet(const SalesDocumentKind& kind, int number, SheetForm form, const QString& xlsxPath) override;
};
