/*
 * Opens the report window on the definition that programmedOrders070() returns.
 */
#include "reports/general/programmed_orders_070.h"

TRepForDet070::TRepForDet070(QWidget* parent) : reports::ReportWindow(reports::programmedOrders070(), parent) {}
