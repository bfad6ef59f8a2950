#pragma once
#include "orders/model/sales_document_kind.h"
#include "registries/customers/customer_delete.h"

#include <QList>

// What hangs on one document, as cascade steps over its kind's tables: its lines, their
// discounts, its final and invoice discounts, the order's accounts (debts, commissions, their
// split, the customer history), its complement, cancellation date and situation, its header last. A table the
// kind does not have is no step.
namespace OrderCascade {
QList<CascadeStep> orderSteps(const SalesDocumentKind& kind = SalesDocumentKind::order());

// Every step, inside the run (a customer's deletion).
void deleteOrder(DeleteCascade::Run& run, const SalesDocumentKind& kind, int number);
// The steps that go with one document the entry window deletes (the debts stay).
void deleteSingleOrder(DeleteCascade::Run& run, const SalesDocumentKind& kind, int number);
// The customer's orders with everything of theirs, inside the run.
void deleteCustomerOrders(DeleteCascade::Run& run, int customer);
int customerOrderCount(TDMTab& dm, int customer);

// Hands the two above to the customer deletion (once, at start).
void install();
}
