#pragma once
// The definition and gathering of customer_report_055.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {

namespace customerReport {
inline constexpr const char* kSituation = "Sit";
inline constexpr const char* kNotes = "ComObs";
inline constexpr const char* kByCity = "Simplificado";
inline constexpr const char* kCodeAndName = "SomenteCod";
// The situation's text in the workbook ("ATIVO" ... ; another code as its number).
QString situationText(const QVariant& situacao);
} // namespace customerReport

const ReportDefinition& customerReport055();

} // namespace reports
