#include "reports/orders/orders_by_region_105.h"

TRepForDet105::TRepForDet105(QWidget* parent) : reports::ReportWindow(reports::ordersByRegion105(), parent) {}
