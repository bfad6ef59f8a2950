/*
 * Holds what the seller share windows have in common: a definition whose gathering leaves a
 * SellerPeriods in the result's typed slot, the accessor that takes it out again, and the drawing
 * of one period.
 */
#include "reports/quotas/seller_shares.h"

#include "reports/frame/report_run.h"
#include "reports/quotas/chart_window.h"
#include "ui/lookup_filter.h"

namespace reports::quotas {

ReportDefinition sellerShareDefinition(const QString& window, const QString& title, const QString& filterCaption,
                                       const QList<int>& daysBack)
{
    ReportDefinition d = ChartWindow::chartDefinition(window, title);
    d.filters = {FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton5", filterCaption)};
    d.gather = [daysBack](ReportRun& run) {
        const ReportRequest& q = run.request();
        ReportResult r;
        SellerPeriods s =
            sellerPeriods(run.dm({DbId::Main, DbId::Trans}), q.from, q.to, q.code(QStringLiteral("company")), daysBack);
        // A read shared by several periods is counted on the first of them only, so this sum
        // counts it once.
        for (const SellerPeriods::Period& p : s.periods)
            r.statements += p.run.statements;
        r.typed = s;
        return r;
    };
    return d;
}

// Gives null when the result holds nothing or another type; callers must test it.
const SellerPeriods* sellerPeriodsOf(const ReportResult& r) { return std::any_cast<SellerPeriods>(&r.typed); }

void drawSellerShares(BarChart& chart, const SellerPeriods::Period& p)
{
    QStringList labels;
    BarSeriesData shares{QStringLiteral("Series1"), {}};
    for (const ShareBar& b : p.run.bars) {
        labels << b.name;
        shares.values << b.share;
    }
    chart.setColourPerBar(true);
    chart.setBars(labels, {shares}, 100.0);
}

} // namespace reports::quotas
