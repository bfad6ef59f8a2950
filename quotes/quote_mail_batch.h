#pragma once
#include "orders/lookups/order_list_mail_batch.h"

// A stored quote's customer and company (see OrderLookups::readDocumentParties). Throws DbError.
using QuoteParties = OrderLookups::DocumentParties;
QuoteParties readQuoteParties(TDMTab& dm, int quote);

// "Enviar por email" of the quote look-up: the lists' mail batch over the quote kind and the
// quote's own windows' print, with the quote's subject ("ORC. DE: " + the agency + the
// numbers) and body (its customers).
class QuoteMailBatch : public ListMailBatch {
public:
    QuoteMailBatch(TDMTab& dm, DocumentOutputs* outputs) : ListMailBatch(dm, outputs, mailProfile()) {}

    static const ListMailProfile& mailProfile();
    static QString subject(const QString& agency, const QList<int>& quotes);
    static QString body(const QStringList& customers);
    static QString notFoundReason() { return QStringLiteral("orçamento não encontrado"); }
};
