#include "reports/customers/customer_reports.h"

#include "ui/lookup_filter.h"

static void initCustomerReportTemplates() { Q_INIT_RESOURCE(customer_reports); }

namespace reports::customerReports {

FilterSpec groupFilter()
{
    return FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton8", "FGru", "SpeedButton9",
                          QStringLiteral("FILTRAR POR GRUPO"), "FilGruR");
}

FilterSpec regionFilter()
{
    return FilterSpec::of(LookupFilterKinds::region(), "SpeedButton10", "FReg", "SpeedButton11",
                          QStringLiteral("FILTRAR POR REGIÃO"), "FilRegR");
}

void equalsCode(const ReportRequest& q, orderReports::Conditions& c, const QString& kind, const QString& column,
                const QString& param)
{
    if (const int v = q.code(kind); v != 0) {
        c.where << column + QStringLiteral(" = :") + param;
        c.params.insert(u':' + param, v);
    }
}

QString templatePath(const QString& file)
{
    static const bool once = (initCustomerReportTemplates(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/customers/") + file;
}

} // namespace reports::customerReports
