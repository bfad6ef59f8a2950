#pragma once
// The widget-free half of the frame: the period check, one run of a definition's gathering,
// and the views of its result (the prepared pages, the PDF and its e-mail, the workbook).
#include "reports/frame/report_definition.h"

#include "data/dm_tab.h"
#include "platform/report/display_format.h"
#include "platform/report/prepared_report.h"
#include "ui/mail_handoff.h"

#include <QDateTime>
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>

namespace Sql {
class Prepared;
}

namespace sheet {
class XlsxWriter;
}

namespace reports {

// The period of a run: an empty field (or the empty mask) takes its default, start today minus
// the definition's days, end today; a text that is no date, or an end before the start, is
// refused with "Data Inválida" and nothing runs.
struct PeriodCheck {
    static QString invalidMessage() { return QStringLiteral("Data Inválida"); }
    struct Outcome {
        bool ok = false;
        int field = 0; // the field refused (1 start, 2 end)
        QString fromText, toText;
        QDate from, to;
    };
    static Outcome resolve(const QString& fromText, const QString& toText, const QDate& today, int daysBack);
};

// One gathering: the statements it runs (counted), its steps (the strip moves and the stop
// button is heard) and the problems of single rows.
class ReportRun {
public:
    using Step = std::function<void()>;
    ReportRun(TDMTab& dm, const ReportRequest& request, Step step = {}, const bool* stop = nullptr);
    // A run on a worker thread: the stop is asked from the window's thread.
    ReportRun(TDMTab& dm, const ReportRequest& request, const std::atomic_bool* stop);

    // The connections, for code that takes the module whole: the databases it reads, `used`,
    // attached first where the run attaches on use (it pays for no attachment left unused).
    TDMTab& dm(std::initializer_list<DbId> used) const;
    // Called with a database before each statement on it (and with the databases dm(used) names
    // when it is taken): a worker's run attaches the databases it reads as it first reads them.
    void attachOnUse(std::function<void(DbId)> attach) { attach_ = std::move(attach); }
    const ReportRequest& request() const { return request_; }

    // A statement with its values bound, counted. Throws DbError.
    QSqlQuery exec(DbId db, const QString& sql, const QVariantMap& params = {});
    // The same with values bound by position ("?"), for a block whose body names variables.
    QSqlQuery execPositional(DbId db, const QString& sql, const QVariantList& values);
    // A write whose values differ row by row (figures computed here from another database):
    // prepared once, counted once, run for each row. Throws DbError.
    std::unique_ptr<Sql::Prepared> prepare(DbId db, const QString& sql);
    int statements() const { return statements_; }
    // Told each statement a run reads with (exec, execPositional); tests set it to hear them.
    // None by default.
    static inline std::atomic<void (*)(DbId db, const QString& sql)> heardStatement{nullptr};

    // Between rows: the strip moves and pending input is handled. True when the user asked to
    // stop: the walk ends after the row at hand.
    bool step();
    bool stopped() const { return stopped_; }

private:
    TDMTab& dm_;
    const ReportRequest& request_;
    std::function<void(DbId)> attach_;
    Step step_;
    const bool* stop_;
    const std::atomic_bool* sharedStop_ = nullptr;
    int statements_ = 0;
    bool stopped_ = false;
};

// The gathering of a definition for a checked request, with the count of its statements.
ReportResult gather(const ReportDefinition& def, ReportRun& run);

// `column` holding `value` exactly, as a condition with its values bound as :param and :paramLen:
// the engine's "=" and "in" pad the shorter text with blanks ("VERAO 2025" = "VERAO 2025 "), so
// the lengths are compared too; the case is compared as it stands.
QString exactText(const QString& column, const QString& param, const QString& value, QVariantMap& params);

// The engine takes a bounded list of values after "in": lists go in slices of this many.
inline constexpr int kListSlice = 500;
// ":P0, :P1, ..." for values[first .. first + count), each bound into `params`.
QString boundList(const QString& prefix, const QVariantList& values, int first, int count, QVariantMap& params);

// One statement over a list of whole numbers of any length: an execute block taking the numbers
// joined by commas as its one parameter and running `body` with each in the variable V (":V"),
// with `returns` its "returns (...)" clause or empty. A substring of a blob seeks from its start
// each time, so the list is read in pieces and each piece walked in memory.
QString eachNumberBlock(const QString& returns, const QString& body);

// The agency's name of the request (USUARIO of the current agency record); empty when unread.
QString agencyName(TDMTab& dm, int codUs);
// The agency's logo (FIGURA of the same record); empty when there is none or it is unread.
QByteArray agencyLogo(TDMTab& dm, int codUs);
// Both in one read.
struct AgencyRecord {
    QString name;
    QByteArray logo;
};
AgencyRecord agencyRecord(TDMTab& dm, int codUs);

// A data field a template prints: its object's name, the field, the format the object states,
// and whether a total prints it or a group's condition reads it.
struct TemplateField {
    QString object;
    QString field;
    report::DisplayFormat format;
    bool total = false;
    bool condition = false;
    const report::ReportObject* source = nullptr; // the object (or band) that reads it
};
// The fields of `dataset` the loaded template reads: bound objects, fields named in its texts'
// expressions and in its groups' conditions.
QList<TemplateField> templateFields(const report::Report& rep, const QString& dataset);
// The display format a column's values print with; none where it states none.
report::DisplayFormat displayFormat(const ReportColumn& column);
// The format a column's totals print with: the layout's where it states one for the column, else
// the column's total format, else its format.
report::DisplayFormat totalFormat(const ReportColumn& column, const QHash<QString, QString>& layoutTotals = {});
// Each object that prints one declared column, its field or its total, takes the column's format
// (the template states none of its own); a field that names no declared column is told to
// undeclaredColumn. An object mixing columns keeps what the template gives it.
void applyColumnFormats(report::Report& rep, const QString& dataset, const ReportColumns& columns,
                        const QHash<QString, QString>& layoutTotals = {});
// The objects of the loaded template that print one declared column alone, with the column and
// whether it is a total (a data-bound field or an object of that column's totals only).
struct ColumnObject {
    const report::ReportObject* object = nullptr;
    const ReportColumn* column = nullptr;
    bool total = false;
};
QList<ColumnObject> columnObjects(const report::Report& rep, const QString& dataset, const ReportColumns& columns);

// The pages of the result on the layout the request chooses: the header's period and filter
// lines, the layout's items, the agency's name and logo (frxDBDatasetUsu's NOME and FIGURA).
// Throws report::ReportError / TemplateError.
report::PreparedReport preparePages(const ReportDefinition& def, const ReportRequest& request,
                                    ReportResult& result, const QString& agency, const QDate& printDate = {},
                                    const QByteArray& agencyLogo = {});
// The same pages for the preview, laid out once for the page count and each drawn when shown
// (report::Report::prepareOnDemand); they read a copy of the rows of their own, so they outlive
// `result`.
report::PreparedReport preparePagesOnDemand(const ReportDefinition& def, const ReportRequest& request,
                                            ReportResult& result, const QString& agency,
                                            const QByteArray& agencyLogo = {});

// The header lines every layout takes: PeriodoRel, then each filter's memo (its label when the
// filter is set, blank otherwise, or the label always where the definition says so).
QHash<QString, QString> headerMemos(const ReportDefinition& def, const ReportRequest& request);

// prefix + ddMMyyyy + HHmmss + ".pdf"
QString mailPdfName(const QString& prefix, const QDateTime& when);

struct MailHandOff {
    QString pdfPath;
    QString listPath;
    MailDraft draft;
};
// Writes the PDF into the e-mail folder under the root and the user's attachment list holding
// its path alone, and makes the draft to the agency's address. Nothing is written when the old
// list cannot go (the reason in *why). Throws as preparePages and DbError.
std::optional<MailHandOff> writeMail(const ReportDefinition& def, const ReportRequest& request, ReportResult& result,
                                     TDMTab& dm, const QDateTime& when, QString* why);

// The total of a declared column under its rule over rows [first, first + count): a sum, the count
// of rows, or a ratio recomputed from the sums of its two columns; zero without a rule. A sum adds
// the stored values exactly; only where it is shown is it rounded, as its format shows it.
Money columnTotal(const ReportColumn& column, const ReportTable& rows, int first, int count);
Money columnTotal(const ReportColumn& column, const ReportTable& rows);
// The ratio total of a column held in floating point: the quotient of the sums as a double, so
// that only where it is shown is it rounded; 0 over nothing.
double realRatioTotal(const ReportColumn& column, const ReportTable& rows, int first, int count);

// A sheet column naming no declared column; tests set this to hear of it (the column is then
// written as the sheet states it). None by default.
inline std::atomic<void (*)(const QString& field)> undeclaredColumn{nullptr};
// The sheet's columns completed from the declared columns: title, cell, format and total.
SheetLayout resolveSheet(const ReportColumns& declared, SheetLayout layout);
// The definition's workbook for the request, resolved.
SheetLayout sheetOf(const ReportDefinition& def, const ReportRequest& request, const ReportResult& result);

// A date column's cell: a date, or a text that reads as one ("dd/MM/yyyy"), as a date cell; any
// other text as it stands.
void writeDay(sheet::XlsxWriter& out, int row, int column, const QVariant& v, const QString& format);
// The workbook of the result: head lines, titles, one line per row in the layout's order, totals
// below. The rows are left in their order.
void writeSheet(const SheetLayout& layout, const ReportTable& rows, sheet::XlsxWriter& out);
// The same, the rows sorted in place into the workbook's order first.
void fillSheet(const SheetLayout& layout, ReportTable& rows, sheet::XlsxWriter& out);
QString sheetDoneMessage();
QString sheetFailedMessage();

} // namespace reports
