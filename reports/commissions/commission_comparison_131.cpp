/*
 * Opens the shared report window on the definition returned by comparison131().
 */
#include "reports/commissions/commission_comparison_131.h"

#include "reports/commissions/commission_reports.h"

TRepForDet131::TRepForDet131(QWidget* parent) : reports::ReportWindow(CommissionReports::comparison131(), parent) {}
