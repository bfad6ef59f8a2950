#pragma once
#include "orders/model/sales_document_kind.h"

class TDMTab;

// The shared header query (QCapPed) opened on one document, for the readers that take "the
// current header" from it. Throws DbError.
void ReopenSharedHeader(TDMTab& dm, int number, const SalesDocumentKind& kind = SalesDocumentKind::order());
