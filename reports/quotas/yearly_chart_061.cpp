/*
 * Compares the order value of three typed years month by month. The check lets a request through
 * only when the three years can be read, gathering runs yearRun for them in the order typed, and
 * draw turns the stored list into one bar set per year.
 */
#include "reports/quotas/yearly_chart_061.h"

#include "reports/frame/report_run.h"
#include "reports/quotas/quota_reports.h"
#include "reports/quotas/share_chart.h"
#include "ui/lookup_filter.h"

#include <QPushButton>

namespace reports {
namespace {

using namespace quotas;

const QStringList kYears = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};

ReportDefinition make061()
{
    ReportDefinition d = ChartWindow::chartDefinition(QStringLiteral("TRepForDet061"), QStringLiteral("Desempenho gráfico anual - 061"));
    d.period.present = false;
    d.filters = {FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton5",
                                QStringLiteral("FILTRAR POR REPRESENTADA"))};
    for (int i = 0; i < 3; ++i)
        d.options << OptionSpec::text(kYears.at(i), QStringLiteral("%1 º ANO").arg(i + 1), 6, QStringLiteral("0123456789"));
    // a year that makes no dates runs nothing
    d.check = [](const ReportRequest& q, TDMTab&) -> QString {
        // One unusable or empty year is enough to refuse the whole request.
        for (const QString& y : kYears)
            if (!yearOf(q.text(y)))
                return kInvalidYear;
        return {};
    };
    d.gather = [](ReportRun& run) {
        ReportResult r;
        QList<YearBars> years;
        for (const QString& y : kYears) {
            // The years are neither sorted nor compared, so a year typed twice is read and drawn
            // twice.
            years << yearRun(run.dm({DbId::Main, DbId::Trans}), yearOf(run.request().text(y)).value_or(0),
                             run.request().code(QStringLiteral("company")));
            r.statements += years.last().statements;
        }
        r.typed = years;
        return r;
    };
    return d;
}

} // namespace

const ReportDefinition& yearlyChart061()
{
    static const ReportDefinition d = make061();
    return d;
}

} // namespace reports

using namespace reports::quotas;

TRepForDet061::TRepForDet061(QWidget* parent) : ChartWindow(reports::yearlyChart061(), parent)
{
    DBChart1 = oneChart(QStringLiteral("DESEMPENO POR PERÍODO"), &SpeedButton1);
}

void TRepForDet061::draw(const reports::ReportRequest& q, const reports::ReportResult& r)
{
    // The cast succeeds only for the exact type that gathering stored; changing one means changing
    // the other.
    const auto* years = std::any_cast<QList<YearBars>>(&r.typed);
    if (!years)
        return;
    QList<BarSeriesData> sets;
    QString title = QStringLiteral("Comparativo 3 ANOS ");
    for (int i = 0; i < years->size(); ++i) {
        const YearBars& y = years->at(i);
        BarSeriesData d{QString::number(y.year), {}};
        // The twelve values follow January to December, matching the labels in kMonthNames by
        // position.
        for (const Money& m : y.months)
            d.values << m.toDouble();
        sets << d;
        // The number is the year's place in the window, not the year: the second one typed is
        // labelled "TOT.2 : ".
        title += QStringLiteral(" TOT.%1 : ").arg(i + 1) + titleAmount(y.total);
    }
    DBChart1->setBars(kMonthNames, sets);
    DBChart1->setTitle(title + QStringLiteral(" (") + filterCaption(q, QStringLiteral("company")) + QStringLiteral(")"));
}
