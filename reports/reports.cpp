#include "reports/reports.h"

#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/confirmed_quotes_167.h"
#include "ui/window_registry.h"

void registerReportWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    Q_UNUSED(outputs);
    reg.registerWindow<TRepForDet053>(QStringLiteral("TRepForDet053"));
    reg.registerWindow<TRepForDet167>(QStringLiteral("TRepForDet167"));
}
