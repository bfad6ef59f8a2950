#pragma once
#include "orders/calc/order_calculator.h"

#include <QSqlDatabase>

class TDMTab;

// An order just received from the phone app priced again from its typed prices and
// percentages: the order calculation with the phone variant's inputs (no invoiced share, the
// final discounts inside the item price, the company's positions 15 and 37 read and nothing of
// its string written, the header's quantity the items' stored quantities, no outlet rule).
// Inside the caller's transaction on the main connection `db`; throws DbError.
OrderCalcResult RecalcOrderTotals(TDMTab& dm, QSqlDatabase& db, int order, int company);
