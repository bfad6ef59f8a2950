#pragma once
// Outputs for the window tests: every print goes to `onPrint`; mail and sheet do nothing.
#include "orders/service/document_outputs.h"

#include <functional>

struct FakeDocumentOutputs : DocumentOutputs {
    std::function<OutputOutcome(int mode, const OutputRequest& r)> onPrint;

    bool prints(const SalesDocumentKind&) const override { return bool(onPrint); }
    OutputOutcome print(const SalesDocumentKind&, int mode, const OutputRequest& r) override
    {
        return onPrint ? onPrint(mode, r) : OutputOutcome{};
    }
    bool mailHandOff(const SalesDocumentKind&, const OutputRequest&) override { return false; }
    OutputOutcome sheet(const SalesDocumentKind&, int, SheetForm, const QString&) override { return {}; }
};
