/*
 * Opens the shared report window on the definition for invoiced orders.
 */
#include "reports/orders/invoiced_orders_099.h"

TRepForDet099::TRepForDet099(QWidget* parent) : reports::ReportWindow(reports::invoicedOrders099(), parent) {}
