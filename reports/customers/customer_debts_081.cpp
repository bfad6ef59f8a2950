/*
 * Hands the definition from customerDebts081() to the shared report window.
 */
#include "reports/customers/customer_debts_081.h"

TRepForDet081::TRepForDet081(QWidget* parent) : reports::ReportWindow(reports::customerDebts081(), parent) {}
