/*
 * The window adds nothing to the frame but the 055 definition.
 */
#include "reports/general/customer_report_055.h"

TRepForDet055::TRepForDet055(QWidget* parent) : reports::ReportWindow(reports::customerReport055(), parent) {}
