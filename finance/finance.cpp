#include "finance/finance.h"

#include "finance/seller_entries_101.h"
#include "ui/window_registry.h"

void registerFinanceWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet101>(QStringLiteral("TRepForDet101"));
}
