/*
 * Rewrites one stored quote's customer code inside a transaction, with the table and number column
 * taken from the document kind.
 */
#include "quotes/quote_footer_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

void QuoteFooterStore::changeCustomer(TDMTab& dm, const SalesDocumentKind& kind, int number, int customer)
{
    TxGuard tx(dm.db(kind.headerDatabase));
    // Only identifiers are spliced into the text; both values are bound.
    Sql::exec(tx.db(),
              QStringLiteral("update %1 set CODIGOCLIENTE = :CODIGOCLIENTE where %2 = :PEDIDO").arg(kind.headerTable, kind.numberColumn),
              {{QStringLiteral("CODIGOCLIENTE"), customer}, {QStringLiteral("PEDIDO"), number}});
    tx.commit();
}
