#pragma once
// "Relatório contatos dos clientes-144": every active customer in name order with its contacts
// under it.
#include "reports/frame/report_window.h"

namespace reports {
const ReportDefinition& customerContacts144();
} // namespace reports

class TRepForDet144 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet144(QWidget* parent = nullptr);
};
