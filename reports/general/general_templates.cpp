#include "reports/general/general_templates.h"

// the resources of a static library are linked only when referenced (outside any namespace)
static void initGeneralTemplates() { Q_INIT_RESOURCE(general_templates); }

namespace reports::general {

QString templatePath(const char* name)
{
    static const bool once = (initGeneralTemplates(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/") + QLatin1String(name) + QStringLiteral(".json");
}

} // namespace reports::general
