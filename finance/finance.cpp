#include "finance/finance.h"

#include "finance/invoice_posting_045.h"
#include "ui/window_registry.h"

void registerFinanceWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet045>(QStringLiteral("TRepForDet045"));
}
