/*
 * Hands the definition of report 165 to the shared report window.
 */
#include "reports/orders/order_sent_value_165.h"

TRepForDet165::TRepForDet165(QWidget* parent) : reports::ReportWindow(reports::orderSentValue165(), parent) {}
