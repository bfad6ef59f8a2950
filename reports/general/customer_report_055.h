#pragma once
// "Relatório de clientes  - 055": the customer list narrowed by situation, seller, region,
// marked cities, the segment bought and a company ordered from, on four layouts, or into a
// workbook with every address block and a column per segment. The chosen customers are left
// marked in CLIENTE.SELECIONADO.
#include "reports/frame/report_window.h"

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

class TRepForDet055 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet055(QWidget* parent = nullptr);
};
