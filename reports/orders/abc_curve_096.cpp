/*
 * Opens the report window on the definition that abcCurve096() returns.
 */
#include "reports/orders/abc_curve_096.h"
#include "ui/calendar_popup.h"
#include "ui/period_fields.h"

TRepForDet096::TRepForDet096(QWidget* parent) : reports::ReportWindow(reports::abcCurve096(), parent) {}
