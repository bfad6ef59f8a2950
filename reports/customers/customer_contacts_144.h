#pragma once
// "Relatório contatos dos clientes-144": every active customer in name order with its contacts
// under it.
#include "reports/customers/customer_contacts_144_gathering.h"
#include "reports/frame/report_window.h"

class TRepForDet144 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet144(QWidget* parent = nullptr);
};
