/*
 * Builds the select from the kind's table and number column, binding only the document number as a
 * parameter.
 */
#include "orders/store/shared_header_query.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

void ReopenSharedHeader(TDMTab& dm, int number, const SalesDocumentKind& kind)
{
    dm.Q(kind.entry.sharedHeaderQuery)
        .open(QStringLiteral("select * from %1 where %2 = :P").arg(kind.headerTable, kind.numberColumn),
              {{QStringLiteral("P"), number}});
}
