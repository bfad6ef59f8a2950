#pragma once
// The definition and gathering of products_per_customer_126.h, apart from its window.
#include "reports/frame/report_definition.h"

#include <optional>

class TDMTab;

namespace reports {
namespace productsPerCustomer {
inline const QString kProduct = QStringLiteral("COD_DA_FABRICA");
inline QString cancelledMessage() { return QStringLiteral("RELATÓRIO CANCELADO"); }
inline QString keyWithoutCompanyMessage() { return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA!!!"); }
inline QString leftWithoutCompanyMessage() { return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA"); }
inline QString notFoundMessage() { return QStringLiteral("Produto não encontrado!!"); }
// The name of the company's product of the typed code, left current in the product look-up's
// query; nothing when the company has none. Throws DbError.
std::optional<QString> productInCompany(TDMTab& dm, int company, const QString& code);
// The product field's own events, beside the window: typed within the chosen company (FilterSpec::ownEvents).
FilterSpec::Handled productFieldEvents(ReportWindow& w, QLineEdit& field, QEvent& e);
} // namespace productsPerCustomer

const ReportDefinition& productsPerCustomer126();
} // namespace reports
