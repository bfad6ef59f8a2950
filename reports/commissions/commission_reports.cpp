/*
 * Describes three commission reports to the report frame, each as one ReportDefinition holding its
 * filters, options and callbacks. When a report runs, gather turns the request into a calculation,
 * keeps the full result in ReportResult::typed and puts a table of order numbers beside it. The
 * pages, workbook and, for the statement, mail callbacks cast that typed value back and pass it to
 * CommissionOutputs with labels rebuilt from the same request. The result type stored by gather
 * must therefore be the one its sibling callbacks name. Option and filter names are plain strings
 * shared between the declarations and the code that reads them, so they must be changed together.
 */
#include "reports/commissions/commission_reports.h"

#include "reports/commissions/commission_outputs.h"
#include "reports/frame/report_run.h"
#include "ui/lookup_filter.h"

using namespace reports;

namespace {

// Keys under which the request holds the filters. gather reads the codes by them and labelsOf the
// captions, so both must use the same spelling.
const QString kCompany = QStringLiteral("company");
const QString kSeller = QStringLiteral("seller");
const QString kCustomer = QStringLiteral("customer");

FilterSpec companyFilter()
{
    return FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                          QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR");
}
FilterSpec sellerFilter()
{
    return FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5", QStringLiteral("FILTRAR POR VENDEDOR"),
                          "FilVenR");
}
FilterSpec customerFilter()
{
    return FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7", QStringLiteral("FILTRAR POR CLIENTE"),
                          "FilCliR");
}

// A check box that starts set. The statement uses it for its "Não apresentar" boxes, so those
// figures stay hidden until the user clears the box, in line with the true defaults in
// CommissionReportLabels.
OptionSpec ticked(const QString& name, const QString& caption)
{
    OptionSpec o = OptionSpec::check(name, caption);
    o.initial = 1;
    return o;
}

// Rebuilds the labels from the request at each output instead of storing them with the result. It
// reads the same option names for all three reports, so a name added here must also be declared by
// each report, in options or codeOptions.
CommissionReportLabels labelsOf(const ReportRequest& q, const QString& agency)
{
    CommissionReportLabels l;
    l.fromText = q.fromText;
    l.toText = q.toText;
    // A filter missing from the request gets the exact text kNoFilter, which filterMemo recognises
    // and replaces with its fallback. With only a seller chosen, the company and customer labels
    // both read "SEM FILTRO".
    l.companyLabel = q.filters.contains(kCompany) ? q.label(kCompany) : kNoFilter;
    l.sellerLabel = q.filters.contains(kSeller) ? q.label(kSeller) : kNoFilter;
    l.customerLabel = q.filters.contains(kCustomer) ? q.label(kCustomer) : kNoFilter;
    l.obs = q.text(QStringLiteral("ObsPed"));
    l.agency = agency;
    l.ag = q.ticked(QStringLiteral("AG"));
    // The boxes are worded as "do not show", so a tick maps straight to hide, without inversion.
    l.hideValPed = q.ticked(QStringLiteral("ValPed"));
    l.hideComRep = q.ticked(QStringLiteral("ComRep"));
    l.hideComVen = q.ticked(QStringLiteral("ComVen"));
    l.hideValComRep = q.ticked(QStringLiteral("ValComRep"));
    return l;
}

// The frame's table: one row per listed order, its number alone (the count decides an empty run).
template <class Rows>
ReportTable orderTable(const ReportColumns& declared, const Rows& rows)
{
    ReportTable t(declared);
    // Rows repeating an order number are kept, so the table's count equals that of the typed rows.
    for (const auto& r : rows)
        t.add().set("PEDIDO", r.pedido);
    return t;
}

// The reference points into r's own std::any, so nothing is copied and it must not outlive r. T
// has to be exactly the type gather stored: any other type, or an empty value, throws
// std::bad_any_cast.
template <class T>
const T& typedOf(const ReportResult& r)
{
    return std::any_cast<const T&>(r.typed);
}

} // namespace

namespace CommissionReports {

const ReportDefinition& statement078()
{
    // Built once, on the first call, and shared by every later one. The callbacks therefore
    // capture nothing and take all that varies between runs from their arguments.
    static const ReportDefinition d = [] {
        ReportDefinition d;
        d.window = QStringLiteral("TRepForDet078");
        d.writes = true; // the debit and credit switch is kept with the run
        d.title = QStringLiteral("Comissão por vendedor - Pedidos baixados - 078");
        d.columns = CommissionOutputs::statementColumns();
        d.period.daysBack = 0;
        d.filters << companyFilter() << sellerFilter();
        d.options = {
            OptionSpec::check(QStringLiteral("AG"), QStringLiteral("Agregar 1/12")),
            OptionSpec::check(QStringLiteral("DebCre"), QStringLiteral("Débito e credito incide nos impostos")),
            ticked(QStringLiteral("ValPed"), QStringLiteral("Não apresentar valor do pedido")),
            ticked(QStringLiteral("ComRep"), QStringLiteral("Não apresentar perc.comissão da representada")),
            ticked(QStringLiteral("ComVen"), QStringLiteral("Não apresentar perc.comissão do vendedor")),
            ticked(QStringLiteral("ValComRep"), QStringLiteral("Não apresentar o valor da comissão do representante")),
            OptionSpec::text(QStringLiteral("ObsPed"), QStringLiteral("Observação"), 2000),
        };
        d.stoppable = false;
        d.mailOption = true;
        d.printCaption = QStringLiteral("IMPRIMIR");
        d.gather = [](ReportRun& run) {
            const ReportRequest& q = run.request();
            CommissionStatementRequest r;
            r.from = q.from;
            r.to = q.to;
            r.company = q.code(kCompany);
            r.seller = q.code(kSeller);
            r.ag = q.ticked(QStringLiteral("AG"));
            r.debCre = q.ticked(QStringLiteral("DebCre"));
            // These two names are not among the options listed above. Unlike 063 and 131, this
            // definition leaves nameOptions at its default.
            r.companyTradeName = q.ticked(QStringLiteral("PorFanRep"));
            r.customerTradeName = q.ticked(QStringLiteral("PorFanCli"));
            // Passing &run lets the calculation's statements go through the frame's run, where
            // they are counted. This report also asks for the Local connection, which the other
            // two do not.
            CommissionStatementResult s = CommissionStatement(run.dm({DbId::Main, DbId::Trans, DbId::Local}), &run).run(r);
            ReportResult out;
            // The table and the problems must be taken before s is moved into typed, as its rows
            // cannot be relied on afterwards.
            out.rows = orderTable(CommissionOutputs::statementColumns(), s.rows);
            out.problems = s.problems;
            out.typed = std::move(s);
            return out;
        };
        d.own.pages = [](const ReportRequest& q, const ReportResult& r, const QString& agency) {
            return CommissionOutputs::statement(typedOf<CommissionStatementResult>(r), labelsOf(q, agency));
        };
        // The frame hands this callback no agency name, so the labels carry an empty one; the
        // layout below does the same.
        d.own.workbook = [](const ReportRequest& q, const ReportResult& r) {
            return CommissionOutputs::statementSheet(typedOf<CommissionStatementResult>(r), labelsOf(q, {}));
        };
        // By the time a draft comes back, statementMail has written the PDF and the attachment
        // list, so the path is dropped here and only the draft returned. The current time goes
        // into the PDF's name. An empty return leaves the reason in why; exceptions pass through
        // to the caller.
        d.own.mail = [](const ReportRequest& q, const ReportResult& r, const QString& agency, QString* why) -> std::optional<MailDraft> {
            const auto out = CommissionOutputs::statementMail(typedOf<CommissionStatementResult>(r), labelsOf(q, agency), q.codUsu,
                                                              QDateTime::currentDateTime(), why);
            if (!out)
                return std::nullopt;
            return out->draft;
        };
        // a run without rows says there is nothing to print, in place of a statement, a mail or
        // a workbook (printsWhenEmpty stays unset)
        d.hooks.nothingToShow = [](const ReportResult& r) { return r.rows.rows.empty(); };
        d.sheet = [](const ReportRequest& q, const ReportResult&) { return CommissionOutputs::statementLayout(labelsOf(q, {})); };
        return d;
    }();
    return d;
}

const ReportDefinition& forecast063()
{
    static const ReportDefinition d = [] {
        ReportDefinition d;
        d.window = QStringLiteral("TRepForDet063");
        // the labels shared with 078 read its options, none of them on this panel
        d.codeOptions = {QStringLiteral("ObsPed"), QStringLiteral("AG"), QStringLiteral("ValPed"), QStringLiteral("ComRep"),
                         QStringLiteral("ComVen"), QStringLiteral("ValComRep")};
        d.title = QStringLiteral("Relatório de previsão de comissão - 063");
        // an empty period prints its titles and zero totals
        d.printsWhenEmpty = true;
        d.columns = CommissionOutputs::forecastColumns();
        d.filters << companyFilter() << customerFilter() << sellerFilter();
        d.nameOptions = false;
        d.stoppable = false;
        d.printCaption = QStringLiteral("IMPRIMIR");
        d.gather = [](ReportRun& run) {
            const ReportRequest& q = run.request();
            // The request is filled by position: company, customer, seller. 131 takes seller
            // before customer, and since all the codes come from q.code, a swapped pair would
            // still compile and filter on the wrong party.
            CommissionForecastResult f =
                CommissionForecast(run.dm({DbId::Main, DbId::Trans}), &run)
                    .run({q.from, q.to, q.code(kCompany), q.code(kCustomer), q.code(kSeller)});
            ReportResult out;
            out.rows = orderTable(CommissionOutputs::forecastColumns(), f.rows);
            out.typed = std::move(f);
            return out;
        };
        d.own.pages = [](const ReportRequest& q, const ReportResult& r, const QString& agency) {
            return CommissionOutputs::forecast(typedOf<CommissionForecastResult>(r), labelsOf(q, agency));
        };
        d.own.workbook = [](const ReportRequest& q, const ReportResult& r) {
            return CommissionOutputs::forecastSheet(typedOf<CommissionForecastResult>(r), labelsOf(q, {}));
        };
        d.sheet = [](const ReportRequest& q, const ReportResult&) { return CommissionOutputs::forecastLayout(labelsOf(q, {})); };
        return d;
    }();
    return d;
}

const ReportDefinition& comparison131()
{
    static const ReportDefinition d = [] {
        ReportDefinition d;
        d.window = QStringLiteral("TRepForDet131");
        // the labels shared with 078 read its options, none of them on this panel
        d.codeOptions = {QStringLiteral("ObsPed"), QStringLiteral("AG"), QStringLiteral("ValPed"), QStringLiteral("ComRep"),
                         QStringLiteral("ComVen"), QStringLiteral("ValComRep")};
        d.title = QStringLiteral("Comis. comparativa (recebeu x pagou) - Pedidos baixados - 131");
        // an empty period prints its titles and zero totals
        d.printsWhenEmpty = true;
        d.columns = CommissionOutputs::comparisonColumns();
        d.period.daysBack = 0;
        d.filters << companyFilter() << sellerFilter() << customerFilter();
        // The choice is read back by its position: 0 is "Por cliente", the starting value, and 1
        // is "Por vendedor". Reordering the captions would reverse the meaning of the == 1 tests
        // in gather and pages.
        d.options = {OptionSpec::choice(QStringLiteral("Op"), QStringLiteral("Opção do relatório"),
                                        {QStringLiteral("Por cliente"), QStringLiteral("Por vendedor")}, 0)};
        d.nameOptions = false;
        d.stoppable = false;
        d.printCaption = QStringLiteral("IMPRIMIR");
        d.gather = [](ReportRun& run) {
            const ReportRequest& q = run.request();
            // Here the seller code comes before the customer code, the reverse of 063. The last
            // value is true when "Por vendedor" is chosen.
            CommissionComparisonResult c = CommissionComparison(run.dm({DbId::Main, DbId::Trans}), &run)
                                               .run({q.from, q.to, q.code(kCompany), q.code(kSeller), q.code(kCustomer),
                                                     q.choice(QStringLiteral("Op")) == 1});
            ReportResult out;
            out.rows = orderTable(CommissionOutputs::comparisonColumns(), c.rows);
            out.typed = std::move(c);
            return out;
        };
        // Op is read again from the request, so the printed form follows the same choice the rows
        // were gathered with.
        d.own.pages = [](const ReportRequest& q, const ReportResult& r, const QString& agency) {
            return CommissionOutputs::comparison(typedOf<CommissionComparisonResult>(r), labelsOf(q, agency),
                                                 q.choice(QStringLiteral("Op")) == 1);
        };
        // The workbook takes no such flag: what it shows depends on the gathered result and the
        // labels alone.
        d.own.workbook = [](const ReportRequest& q, const ReportResult& r) {
            return CommissionOutputs::comparisonSheet(typedOf<CommissionComparisonResult>(r), labelsOf(q, {}));
        };
        d.sheet = [](const ReportRequest& q, const ReportResult&) {
            return CommissionOutputs::comparisonLayout(labelsOf(q, {}));
        };
        return d;
    }();
    return d;
}

} // namespace CommissionReports
