#pragma once
#include "orders/lookups/order_list_mail_batch.h"

// A stored quote's customer and company (see OrderLookups::readDocumentParties). Throws DbError.
using QuoteParties = OrderLookups::DocumentParties;
QuoteParties readQuoteParties(TDMTab& dm, int quote);

// "Enviar por email" of the quote look-up: the lists' mail batch over the quote's mail profile
// (the subject "ORC. DE: " with the agency and the numbers, the body its customers).
class QuoteMailBatch : public ListMailBatch {
public:
    QuoteMailBatch(TDMTab& dm, DocumentOutputs* outputs) : ListMailBatch(dm, outputs, mailProfile()) {}

    static const ListMailProfile& mailProfile() { return ListMailProfile::quotes(); }
    static QString notFoundReason() { return mailProfile().notFound; }
};
