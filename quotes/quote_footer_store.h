#pragma once
// The footer's one write of its own: "TROCAR CLIENTE" moves the stored quote to another
// customer and leaves its buyer as it is.
#include "orders/model/sales_document_kind.h"

class TDMTab;

namespace QuoteFooterStore {
// CODIGOCLIENTE of the quote, alone. Throws DbError.
void changeCustomer(TDMTab& dm, const SalesDocumentKind& kind, int number, int customer);
}
