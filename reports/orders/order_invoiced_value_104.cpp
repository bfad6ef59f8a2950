/*
 * Opens the shared report window on the definition comparing ordered and invoiced values.
 */
#include "reports/orders/order_invoiced_value_104.h"

TRepForDet104::TRepForDet104(QWidget* parent) : reports::ReportWindow(reports::orderInvoicedValue104(), parent) {}
