/*
 * Opens the shared report window on the definition for confirmed orders.
 */
#include "reports/orders/confirmed_orders_053.h"

#include "reports/orders/confirmed_documents.h"

TRepForDet053::TRepForDet053(QWidget* parent) : reports::ReportWindow(reports::confirmedOrders053(), parent) {}
