/*
 * Opens the generic report window on the birthday report's definition.
 */
#include "reports/customers/birthdays_150.h"

TRepForDet150::TRepForDet150(QWidget* parent) : reports::ReportWindow(reports::birthdays150(), parent) {}
