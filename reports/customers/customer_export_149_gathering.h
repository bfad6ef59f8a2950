#pragma once
// The definition and gathering of customer_export_149.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {
namespace customerExport {
inline const QString kRecency = QStringLiteral("Edit2"); // days; empty or no number: no limit
inline QString alreadySelectedMessage() { return QStringLiteral("CLIENTE JÁ SELECIONADO"); }
inline QString nothingToDeleteMessage() { return QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"); }
} // namespace customerExport

const ReportDefinition& customerExport149();
} // namespace reports
