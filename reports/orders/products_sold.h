#pragma once
// The pieces sold per product over the orders marked in a list: one grouped read of their
// items, the products in text order of their code, each with the description of the first item
// met (lowest order number, then item).
#include "reports/frame/report_definition.h"

struct OrderListDescriptor;

namespace reports {

class ReportRun;

namespace productsSold {
ReportResult gather(ReportRun& run);
QString noneMarkedMessage();
} // namespace productsSold

// "Produtos vendidos selecionando pedidos(s) - 095": the report of the marked orders.
const ReportDefinition& productsSold095();
// The order list of the window: the period's orders by number, cancelled ones marked "C".
const OrderListDescriptor& productsSoldList095();

} // namespace reports
