/*
 * Hands the shared report definition to the common window, with nothing added here.
 */
#include "reports/general/price_list_091.h"

TRepForDet091::TRepForDet091(QWidget* parent) : reports::ReportWindow(reports::priceList091(), parent) {}
