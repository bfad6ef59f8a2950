#pragma once
// "Produtos por cliente - 126": per customer and represented company, the products ordered in a
// period, one line per product and order.
#include "reports/frame/report_window.h"

namespace reports {
namespace productsPerCustomer {
inline const QString kProduct = QStringLiteral("COD_DA_FABRICA");
inline QString cancelledMessage() { return QStringLiteral("RELATÓRIO CANCELADO"); }
inline QString keyWithoutCompanyMessage() { return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA!!!"); }
inline QString leftWithoutCompanyMessage() { return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA"); }
inline QString notFoundMessage() { return QStringLiteral("Produto não encontrado!!"); }
// The product field's own events: typed within the chosen company (FilterSpec::ownEvents).
FilterSpec::Handled productFieldEvents(ReportWindow& w, QLineEdit& field, QEvent& e);
} // namespace productsPerCustomer

const ReportDefinition& productsPerCustomer126();
} // namespace reports

class TRepForDet126 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet126(QWidget* parent = nullptr);
};
