/*
 * Defines report 129: its filters, options, layout and the function that gathers its rows.
 * Gathering reads the company's COTREA rows, has their realised figures computed again through
 * QuotaRealisation, and passes on only the rows that start in the chosen year. make129 assembles
 * the definition once, and the window class hands it to ReportWindow.
 */
#include "reports/quotas/quota_performance_129.h"

#include "data/dm_tab.h"
#include "reports/frame/report_run.h"
#include "reports/quotas/quota_reports.h"
#include "ui/lookup_filter.h"

namespace reports {
namespace {

using namespace quotas;


ReportResult gather129(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // 0 is the fallback for text yearOf cannot read, the same test by which d.check answers
    // kInvalidYear.
    const int year = yearOf(q.text(kYear)).value_or(0);
    QuotaRealisation realisation(run.dm({DbId::Main, DbId::Trans}));
    QuotaOptions o;
    o.variant = QuotaVariant::CompanyReport;
    o.company = q.code(QStringLiteral("company"));
    o.collection = q.filterText(QStringLiteral("collection"));
    // Choice 1 is "Sómente os enviados". It narrows the sums only while no collection is given:
    // with one, this variant sums items, where the sent test is not applied.
    o.sentOnly = q.choice(QStringLiteral("Status")) == 1;
    o.withoutTaxes = q.ticked(QStringLiteral("Ipi"));

    // every year of the company (and collection) is computed again; the chosen one prints
    QString where = QStringLiteral(" where REPRES = :Rep");
    QVariantMap p{{QStringLiteral(":Rep"), o.company}};
    if (!o.collection.isEmpty()) {
        where += QStringLiteral(" and COLECAO = :Col");
        p.insert(QStringLiteral(":Col"), o.collection);
    }
    const QList<QuotaTarget> rows = realisation.rows(QStringLiteral("COTREA"), where, p);
    const QList<QuotaRealised> done =
        realiseOrSay(realisation, QStringLiteral("COTREA"), rows, o, [&run] { run.step(); });

    // Asks for the very definition that holds this function. That works because make129 only
    // stores gather129 and does not call it, so the static is complete before a gather runs.
    ReportResult r = resultOf(quotaPerformance129());
    // The loop relies on done holding one result per entry of rows, in the same order. With rows
    // of 2023 and 2024 and the year 2024, both are computed but only the second is added.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).dataInicial.year() == year) {
            auto row = r.rows.add();
            quotaRow(row, rows.at(i), done.at(i));
        }
    r.statements = realisation.statements();
    return r;
}

ReportDefinition make129()
{
    ReportDefinition d;
    // Gathering updates the realised columns of COTREA, even for years that do not print.
    d.writes = true;
    d.window = QStringLiteral("TRepForDet129");
    d.title = QStringLiteral("Desepenho de acordo com as cotas por representadas - 129");
    // a year without rows prints a report of headings only
    d.printsWhenEmpty = true;
    d.columns.list = quotaFigureColumns();
    // the company and the seller of a company's quota row (none)
    d.columns << ReportColumn::integer("REPRES") << ReportColumn::integer("VEN");
    d.period.present = false;
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("Gera relatório");
    d.filters = {FilterSpec::typed(typedCompany(), "CodigoRep", "SpeedButton7", "LR",
                                   QStringLiteral("Codigo representada (zero para todas as representadas)")),
                 FilterSpec::typed(typedCollection(), "Colecao", "SpeedButton6", "LColecao",
                                   QStringLiteral("Coleção"))};
    // Index 1 is the collection, by its place in the list above; the list has to be assigned
    // first, as the assignment replaces every entry.
    d.filters[1].steeredByCompany = true;
    d.options = {OptionSpec::text(kYear, QStringLiteral("Informe o ano (formato AAAA)"), 6, QStringLiteral("0123456789")),
                 OptionSpec::choice(QStringLiteral("Status"), QStringLiteral("Opção de enviados"),
                                    {QStringLiteral("Todos"), QStringLiteral("Sómente os enviados")}, 0),
                 OptionSpec::check(QStringLiteral("Ipi"), QStringLiteral("Sem Ipi e ST"))};
    d.check = [](const ReportRequest& q, TDMTab&) -> QString { return yearOf(q.text(kYear)) ? QString() : kInvalidYear; };
    d.gather = gather129;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = templatePath(QStringLiteral("quota_performance_129.json"));
        c.dataset = QStringLiteral("frxDBDatasetCotRea");
        c.mailable = false;
        c.sortKeys = {QStringLiteral("ID")};
        c.memos.insert(QStringLiteral("AnoR"), QStringLiteral("Período: ") + q.text(kYear));
        c.memos.insert(QStringLiteral("ColecaoR"), q.filterText(QStringLiteral("collection")));
        const QString name = q.label(QStringLiteral("company"));
        // The label that stands for no company chosen is not printed; the memo stays empty.
        c.memos.insert(QStringLiteral("VendedorR"), name == QLatin1String(LookupFilter::kNoFilter) ? QString() : name);
        return c;
    };
    return d;
}

} // namespace

const ReportDefinition& quotaPerformance129()
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const ReportDefinition d = make129();
    return d;
}

} // namespace reports

TRepForDet129::TRepForDet129(QWidget* parent) : reports::ReportWindow(reports::quotaPerformance129(), parent) {}
