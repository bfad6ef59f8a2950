#pragma once
// What every implementation of the outputs does the same way: the mail hand-off over its own
// print, and the workbook of the document kinds that have one. An implementation adds which
// kinds it prints and how.
#include "orders/service/document_outputs.h"

class TDMTab;

class DocumentOutputsBase : public DocumentOutputs {
public:
    // Null: the process's data module (DMTab) at the time of each request.
    explicit DocumentOutputsBase(TDMTab* dm = nullptr) : dm_(dm) {}

    bool mailHandOff(const SalesDocumentKind& kind, const OutputRequest& r) override;
    OutputOutcome sheet(const SalesDocumentKind& kind, int number, SheetForm form, const QString& xlsxPath) override;

    // Whether two kinds are the same document (the header table decides).
    static bool sameKind(const SalesDocumentKind& a, const SalesDocumentKind& b);

protected:
    // Null when no data module is open.
    TDMTab* dm() const;
    static OutputOutcome notOpen();

private:
    TDMTab* dm_;
};
