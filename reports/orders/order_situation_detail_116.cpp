#include "reports/orders/order_situation_detail_116.h"

TRepForDet116::TRepForDet116(QWidget* parent) : reports::ReportWindow(reports::orderSituationDetail116(), parent) {}
