/*
 * Builds the window by handing its report definition to the base window.
 */
#include "reports/orders/cancelled_orders_100.h"

TRepForDet100::TRepForDet100(QWidget* parent) : reports::ReportWindow(reports::cancelledOrders100(), parent) {}
