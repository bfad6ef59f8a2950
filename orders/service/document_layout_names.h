#pragma once
#include "orders/model/sales_document_kind.h"

#include <QStringList>

// The names of the print layouts the entry window's "Tipo de relatório" lists for the kind, in
// the order their numbers are stored.
const QStringList& documentLayoutNames(const SalesDocumentKind& kind);
