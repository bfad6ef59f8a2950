#pragma once
// The definition and gathering of product_share_074.h, apart from its window.
#include "reports/frame/report_definition.h"

#include <QList>
#include <utility>

class TDMTab;

namespace reports {

namespace productShare {
inline constexpr const char* kZerados = "Zerados";
// Set by the question: the others' purchases are added.
inline constexpr const char* kOthers = "productShareOthers";
QString othersQuestion();
QString needsCompanyMessage();
ReportResult gather(ReportRun& run);
// The company's classes (code, description) for the class choice. Throws DbError.
QList<std::pair<int, QString>> classesOf(TDMTab& dm, int company);
// The definition without the window's own creation styling, which its window file adds.
ReportDefinition definition074();
} // namespace productShare

// The whole definition, beside the window.
const ReportDefinition& productShare074();

} // namespace reports
