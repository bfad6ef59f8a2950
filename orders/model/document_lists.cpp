/*
 * Builds list columns from UTF-8 literals and resolves a descriptor's defaults, a null kind
 * meaning the order.
 */
#include "orders/model/document_lists.h"

OrderListColumn OrderListColumn::of(OrderListField f, const char* title, const char* reset, const char* sorted)
{
    return {f, QString::fromUtf8(title), reset ? QString::fromUtf8(reset) : QString(),
            sorted ? QString::fromUtf8(sorted) : QString()};
}

const SalesDocumentKind& OrderListDescriptor::documentKind() const
{
    return kind ? *kind : SalesDocumentKind::order();
}

QDate OrderListDescriptor::periodStart(const QDate& today) const
{
    // Non-zero months win over days: 36 months with 0 days starts three years back.
    return periodMonths != 0 ? today.addMonths(-periodMonths) : today.addDays(-periodDays);
}
