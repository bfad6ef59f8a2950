/*
 * Opens the shared report window on the definition returned by forecast063().
 */
#include "reports/commissions/commission_forecast_063.h"

#include "reports/commissions/commission_reports.h"

TRepForDet063::TRepForDet063(QWidget* parent) : reports::ReportWindow(CommissionReports::forecast063(), parent) {}
