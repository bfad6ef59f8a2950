#pragma once
// What the order lists hand on: "Ver pedidos" (the print preview of one order), "Ciclo Pedido"
// (the settlement detail window) and the preview of an invoice read from an NF-e file. The
// lists call these and nothing else, so the outputs are named in one place.
#include "orders/service/document_outputs.h"
#include "orders/store/lookup_reads.h"

#include <QString>

class TDMTab;
struct SalesDocumentKind;

namespace OrderLookups {

// A stored document's customer and company (LookupReads).
using LookupReads::DocumentParties;
using LookupReads::readDocumentParties;

// The document numbered `number` printed in `mode` (9: the PDF, any other: the preview) on its
// stored company's layout under `caller`'s profile; an unreadable layout is 0, and a document
// that is gone is said by the print itself.
OutputOutcome printOnStoredLayout(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, int number, int mode,
                                  OutputCaller caller);

// "Ver pedidos": the preview (mode 0) of the document numbered `number`, on the layout
// `TipoRelatorio` of its stored company, through `outputs`, which reads the document by its
// number; no shared query is positioned for it. An unknown number, or outputs that are null or
// do not print the kind, are said in the message window (the print itself reports a failure).
// The kind's `notFound` names the missing document.
OutputOutcome showOrder(TDMTab& dm, DocumentOutputs* outputs, const SalesDocumentKind& kind, int number,
                        OutputCaller caller = OutputCaller::Entry);

// The preview (mode 0) of the imported invoice read from an NF-e file beside `order` (layout
// 200 of the order kind), once positionImportedInvoice has put it where the layout reads it.
OutputOutcome previewImportedInvoice(DocumentOutputs& outputs, int order, int company);

// Said when there is nothing to print orders with.
QString noPrintMessage();

// "Ciclo Pedido": the settlement detail window of the order, modal.
void showSettlementDetail(int order);

// The imported invoice put where layout 200 reads it (LookupReads).
using LookupReads::positionImportedInvoice;

} // namespace OrderLookups
