#pragma once
// What the order lists hand on: "Ver pedidos" (the print preview of one order), "Ciclo Pedido"
// (the settlement detail window) and the preview of an invoice read from an NF-e file. The
// lists call these and nothing else, so the print seam is named in one place.
#include "orders/service/order_print.h"

#include <QString>

class TDMTab;
struct SalesDocumentKind;

namespace OrderLookups {

// "Ver pedidos": the preview (mode 0) of the document numbered `number`, on the layout
// `TipoRelatorio` of its stored company. The print entry reads the document by its number;
// no shared query is positioned for it. An unknown number or a missing print entry is said in
// the message window (the entry itself reports a print that fails).
PrintResult showOrder(TDMTab& dm, const SalesDocumentKind& kind, int number);

// "Ciclo Pedido": the settlement detail window of the order, modal.
void showSettlementDetail(int order);

// The imported invoice of number `nf` put where layout 200 reads it (QNFBaiCab on its first
// header in ID order, QNfBaiCor on that header's items); false when no such header exists.
bool positionImportedInvoice(TDMTab& dm, const QString& nf);

} // namespace OrderLookups
