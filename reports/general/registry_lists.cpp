/*
 * Opens three registry list windows, each handing its own ready definition to the shared report
 * window, which does the work.
 */
#include "reports/general/registry_lists.h"

TRepForDet057::TRepForDet057(QWidget* parent) : reports::ReportWindow(reports::companiesList057(), parent) {}
TRepForDet056::TRepForDet056(QWidget* parent) : reports::ReportWindow(reports::sellersList056(), parent) {}
TRepForDet058::TRepForDet058(QWidget* parent) : reports::ReportWindow(reports::carriersList058(), parent) {}
