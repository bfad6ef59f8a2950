#pragma once
// The orders (or quotes) confirmed in a period: the definitions of the two windows that list
// them and their one gathering, a grouped read per database joined in memory.
#include "reports/frame/report_definition.h"

class TDMTab;

namespace reports {

class ReportRun;

namespace confirmed {
// Option names of the panel.
inline const QString kStatus = QStringLiteral("StatusPed");       // 0..3 a BORDERO, 4 "Todos"
inline const QString kQuoteSituation = QStringLiteral("TipoSitOrc");
inline const QString kUf = QStringLiteral("Uf");
inline const QString kFreight = QStringLiteral("PercFrete");
inline const QString kFreightCaption = QStringLiteral("Frete para abater  (percentual)");
inline const QString kProduct = QStringLiteral("COD_DA_FABRICA");
inline const QString kNoTaxes = QStringLiteral("SemIpiSt");
inline const QString kWithItems = QStringLiteral("ComItem");
inline const QString kNoCompanyBreak = QStringLiteral("SenRep");
inline const QString kDateBreak = QStringLiteral("QuebraDat");
inline const QString kForecast = QStringLiteral("PreFat");
inline const QString kSellerColumn = QStringLiteral("ComVend");
inline const QString kTableColumn = QStringLiteral("ComTab");
// Set by the workbook's run: the remarks are read too.
inline const QString kForSheet = QStringLiteral("ParaPlanilha");

enum class Source { Orders, Quotes };

// 1 + p / 100 at four decimals for the typed percentage; 0 (no deduction) when empty. A text
// that does not read throws DbError with its refusal by `caption`, never taken for no deduction.
Money freightFactor(const QString& typed, const QString& caption);
// The listed value: VALORPEDIDO, less IPI and ST when asked, divided by the factor when not 0.
Money listedValue(Money valor, Money ipi, Money st, bool noTaxes, Money factor);
// Display name + " - " + (code + number + yyyymmdd) as decimal text.
QString orderKey(const QString& company, int code, int number, const QDate& date);
// The date order of a row: yyyymmdd and the number in at least seven digits, zero-filled.
QString dateOrderKey(const QDate& date, int number);

ReportResult gather(ReportRun& run, Source source);
// Whether the company's products hold the typed factory code.
bool companyMakes(TDMTab& dm, int company, const QString& product);
} // namespace confirmed

// "Relatório de pedidos efetivados no período - 053"
const ReportDefinition& confirmedOrders053();
// "Relatório de orçamentos efetivados no período - 167"
const ReportDefinition& confirmedQuotes167();

} // namespace reports
