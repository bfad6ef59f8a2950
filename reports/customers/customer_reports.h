#pragma once
// What the customer analyses share beside the frame: their templates and the filter buttons
// the order reports do not have (customer group and region).
#include "reports/frame/report_definition.h"

namespace reports::customerReports {

FilterSpec groupFilter();
FilterSpec regionFilter();

// The template of a window, from this folder's resources.
QString templatePath(const QString& file);

} // namespace reports::customerReports
