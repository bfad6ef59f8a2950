#include "app/app_reports.h"

#include <QtGlobal>

static void initReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(reports);
}

QString appReport(const QString& file)
{
    static const bool once = (initReports(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/") + file;
}
