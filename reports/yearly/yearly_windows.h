#pragma once
// The six yearly follow-ups: each is the yearly window over its own definition.
#include "reports/yearly/yearly_window.h"

namespace reports::yearly {
const ReportDefinition& byRegion157();
const ReportDefinition& byCollection158();
const ReportDefinition& bySeller160();
const ReportDefinition& byCustomer130();
const ReportDefinition& byProduct097();
const ReportDefinition& byCompany124();
} // namespace reports::yearly

// "Acompanhamento de vendas anual das regiões - 157"
class TRepForDet157 : public reports::yearly::YearlyFollowUpWindow {
    Q_OBJECT
public:
    explicit TRepForDet157(QWidget* parent = nullptr);
};

// "Acompanhamento de vendas anual das coleções - 158"
class TRepForDet158 : public reports::yearly::YearlyFollowUpWindow {
    Q_OBJECT
public:
    explicit TRepForDet158(QWidget* parent = nullptr);
};

// "Acompanhamento de vendas anual dos vendedores - 160"
class TRepForDet160 : public reports::yearly::YearlyFollowUpWindow {
    Q_OBJECT
public:
    explicit TRepForDet160(QWidget* parent = nullptr);
};

// "Acompanhamento de vendas anual dos clientes - 130"
class TRepForDet130 : public reports::yearly::YearlyFollowUpWindow {
    Q_OBJECT
public:
    explicit TRepForDet130(QWidget* parent = nullptr);
};

// "Acompanhamento de vendas anual dos produtos - 97"
class TRepForDet097 : public reports::yearly::YearlyFollowUpWindow {
    Q_OBJECT
public:
    explicit TRepForDet097(QWidget* parent = nullptr);
};

// "Acompanhamento de vendas anual das representadas - 124"
class TRepForDet124 : public reports::yearly::YearlyFollowUpWindow {
    Q_OBJECT
public:
    explicit TRepForDet124(QWidget* parent = nullptr);
};
