#pragma once
// A kind as a table's rows name it: "order", "quote", "warranty" (or "claim"), "bonus".
#include "orders/model/sales_document_kind.h"

#include <QString>

namespace kindtest {

inline const SalesDocumentKind& kindNamed(const QString& name)
{
    if (name == u"quote")
        return SalesDocumentKind::quote();
    if (name == u"warranty" || name == u"claim")
        return SalesDocumentKind::warranty();
    if (name == u"bonus")
        return SalesDocumentKind::bonus();
    return SalesDocumentKind::order();
}

} // namespace kindtest
