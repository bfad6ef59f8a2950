#include "finance/payables/payables_templates.h"

#include <QtGlobal>

static void initPayablesResources() { Q_INIT_RESOURCE(payables_reports); }

QString payablesTemplate(const QString& file)
{
    static const bool once = (initPayablesResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/finance/payables/") + file;
}
