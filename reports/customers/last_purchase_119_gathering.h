#pragma once
// The definition and gathering of last_purchase_119.h, apart from its window.
#include "reports/frame/report_definition.h"

#include <memory>
#include <utility>
#include <vector>

namespace reports {
namespace lastPurchase {
inline const QString kRecency = QStringLiteral("Edit2");  // days; empty or no number: no limit
inline const QString kSituation = QStringLiteral("SitCli"); // 0 all, k: SITUACAO k - 1
inline const QString kMatrix = QStringLiteral("Matrix");    // the workbook is the company matrix
inline QString matrixDoneMessage()
{
    return QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO");
}

// The matrix: companies by their value in the period, customers by theirs, each customer's
// last order date per company.
struct Matrix {
    struct Company {
        int code = 0;
        QString nome, fantasia;
        Money total;
    };
    struct Customer {
        int code = 0;
        QString nome, grupo, regiao, cidade, uf;
        Money total;
        std::vector<std::pair<int, QDate>> last; // company code and date, a pair per company bought from
    };
    std::vector<Company> companies; // largest value first
    std::vector<Customer> customers; // largest value first
};
// The definition whose workbook takes the window's matrix choice.
ReportDefinition switchable(const std::shared_ptr<bool>& matrix);
} // namespace lastPurchase

const ReportDefinition& lastPurchase119();
} // namespace reports
