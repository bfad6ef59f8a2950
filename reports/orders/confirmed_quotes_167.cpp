/*
 * Opens the shared report window on the definition for confirmed quotes.
 */
#include "reports/orders/confirmed_quotes_167.h"

#include "reports/orders/confirmed_documents.h"

TRepForDet167::TRepForDet167(QWidget* parent) : reports::ReportWindow(reports::confirmedQuotes167(), parent) {}
