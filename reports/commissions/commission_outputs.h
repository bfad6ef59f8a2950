#pragma once
// The outputs of the commission reports, all views of one run's result: the printed report
// (preview or PDF), the workbook and the statement's mail to the seller.
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/sheet/xlsx_writer.h"
#include "reports/commissions/commission_comparison.h"
#include "reports/commissions/commission_forecast.h"
#include "reports/commissions/commission_statement.h"
#include "reports/frame/report_definition.h"
#include "ui/mail_handoff.h"

#include <QDateTime>
#include <memory>
#include <optional>

class TDMTab;

inline const QString kNoFilter = QStringLiteral("SEM FILTRO");

// What the window shows beside the result: the period as typed, the filter labels, the memo,
// the agency's name and the boxes that change the print.
struct CommissionReportLabels {
    QString fromText, toText;
    QString companyLabel = kNoFilter, sellerLabel = kNoFilter, customerLabel = kNoFilter;
    QString obs;
    QString agency;
    bool ag = false;
    // "Não apresentar ..." (ticked at start)
    bool hideValPed = true, hideComRep = true, hideComVen = true, hideValComRep = true;
    QString period() const { return fromText + QStringLiteral(" A ") + toText; }
};

namespace CommissionOutputs {

// The filter line of a printed report: the label, or the fallback while it reads "SEM FILTRO".
QString filterMemo(const QString& label, const QString& fallback);

// A report set up over a result, with what its pages read.
struct ReportToLay {
    report::Report report;
    std::shared_ptr<void> keep;
    // Laid out once for its page breaks, each page drawn when shown, printed or written.
    report::PreparedReport onDemand() { return report::Report::prepareOnDemand(std::move(report), std::move(keep)); }
};
ReportToLay statementReport(const CommissionStatementResult& r, const CommissionReportLabels& l, const QDate& printDate = {});
ReportToLay forecastReport(const CommissionForecastResult& r, const CommissionReportLabels& l, const QDate& printDate = {});
ReportToLay comparisonReport(const CommissionComparisonResult& r, const CommissionReportLabels& l, bool bySeller,
                             const QDate& printDate = {});

// The pages drawn on demand. Throw report::ReportError / TemplateError.
report::PreparedReport statement(const CommissionStatementResult& r, const CommissionReportLabels& l, const QDate& printDate = {});
report::PreparedReport forecast(const CommissionForecastResult& r, const CommissionReportLabels& l, const QDate& printDate = {});
report::PreparedReport comparison(const CommissionComparisonResult& r, const CommissionReportLabels& l, bool bySeller,
                                  const QDate& printDate = {});

// The statement's columns, as its print and workbook show them, and its workbook's shape naming
// them (its company totals and closing block are written by statementSheet itself).
reports::ReportColumns statementColumns();
reports::SheetLayout statementLayout(const CommissionReportLabels& l);
// The columns of the forecast's and the comparison's rows, as their prints and workbooks show them.
reports::ReportColumns forecastColumns();
reports::ReportColumns comparisonColumns();
// Their workbooks' shapes for the labels, naming those columns.
reports::SheetLayout forecastLayout(const CommissionReportLabels& l);
reports::SheetLayout comparisonLayout(const CommissionReportLabels& l);

sheet::XlsxWriter statementSheet(const CommissionStatementResult& r, const CommissionReportLabels& l);
sheet::XlsxWriter forecastSheet(const CommissionForecastResult& r, const CommissionReportLabels& l);
sheet::XlsxWriter comparisonSheet(const CommissionComparisonResult& r, const CommissionReportLabels& l);

struct MailHandOff {
    QString pdfPath;
    MailDraft draft;
};
// The statement as a PDF/A in the e-mail folder ("ComVen_" + seller label + "_" + stamp), the
// user's attachment list holding its path alone, and the draft to the filtered seller (nobody
// without a filter). Nothing, with the reason in `why`, when the list cannot be written or the
// seller's address cannot be read. Throws as statement() and DbError when the folder cannot
// be made.
std::optional<MailHandOff> statementMail(const CommissionStatementResult& r, const CommissionReportLabels& l, int codUsu,
                                         const QDateTime& when, QString* why);

} // namespace CommissionOutputs
