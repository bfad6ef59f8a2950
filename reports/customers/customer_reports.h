#pragma once
// What the customer analyses share beside the frame: their templates and the filter buttons
// the order reports do not have (customer group and region).
#include "reports/frame/report_definition.h"
#include "reports/orders/order_reports.h"

namespace reports::customerReports {

FilterSpec groupFilter();
FilterSpec regionFilter();

// `column = :param` with the filter's code, where the filter of that kind is set.
void equalsCode(const ReportRequest& q, orderReports::Conditions& c, const QString& kind, const QString& column,
                const QString& param);

// The template of a window, from this folder's resources.
QString templatePath(const QString& file);

} // namespace reports::customerReports
