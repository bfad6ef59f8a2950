/*
 * Reads a quote's parties through the shared reader, fixed to quotes.
 */
#include "quotes/quote_mail_batch.h"

#include "orders/model/sales_document_kind.h"

QuoteParties readQuoteParties(TDMTab& dm, int quote)
{
    return OrderLookups::readDocumentParties(dm, SalesDocumentKind::quote(), quote);
}
