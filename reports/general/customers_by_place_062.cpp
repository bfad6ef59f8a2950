#include "reports/general/customers_by_place_062.h"

TRepForDet062::TRepForDet062(QWidget* parent) : reports::ReportWindow(reports::customersByPlace062(), parent) {}
