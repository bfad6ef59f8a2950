#pragma once
// Outputs that keep each print asked of them (kind by its header table, mode and request) and
// answer as told; for the tests of the callers that print through the outputs interface.
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs_base.h"

#include <QList>

namespace outputstest {

struct PrintCall {
    QString table; // the kind's header table
    int mode = -1;
    OutputRequest request;
};

class OutputsRecorder final : public DocumentOutputsBase {
public:
    bool printsKind = true; // false: no print for any kind
    QString failWith;       // not empty: the print is not done, for this reason
    QList<PrintCall> calls;
    bool prints(const SalesDocumentKind&) const override { return printsKind; }
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override
    {
        calls << PrintCall{kind.headerTable, mode, r};
        return OutputOutcome{failWith.isEmpty(), QString(), failWith};
    }
};

} // namespace outputstest
