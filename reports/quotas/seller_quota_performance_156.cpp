#include "reports/quotas/seller_quota_performance_156.h"

#include "reports/quotas/quota_reports.h"
#include "ui/lookup_filter.h"
#include "ui/styled_window.h"

#include <QEvent>
#include <QLineEdit>

namespace reports {

const ReportDefinition& sellerQuotaPerformance156()
{
    static const ReportDefinition d = [] {
        ReportDefinition d = sellerQuota156::definition156();
        // "0" is every company, as the caption says: left holding it, the filter is unset and
        // nothing is looked up (129's company field looks "0" up like any code)
        d.filters[0].ownEvents = [](ReportWindow& w, QLineEdit& field, QEvent& e) {
            if (e.type() != QEvent::FocusOut || IsWindowSwitch(&e) || field.text().trimmed() != QLatin1String("0"))
                return FilterSpec::Handled::Frame;
            w.setFilter(typedCompany().name, 0, QString(), QStringLiteral("0"));
            return FilterSpec::Handled::Done;
        };
        return d;
    }();
    return d;
}

} // namespace reports

TRepForDet156::TRepForDet156(QWidget* parent) : reports::ReportWindow(reports::sellerQuotaPerformance156(), parent) {}
