#pragma once
#include "orders/model/sales_document_kind.h"

class TDMTab;

// The kind's shared header query (QCapPed, QOrcCap) opened on one document, for the readers
// that take "the current header" from it. Throws DbError.
void ReopenSharedHeader(TDMTab& dm, int number, const SalesDocumentKind& kind = SalesDocumentKind::order());
