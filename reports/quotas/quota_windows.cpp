#include "reports/quotas/quota_windows.h"

#include "reports/quotas/quota_performance_129.h"
#include "reports/quotas/seller_quota_performance_156.h"
#include "ui/window_registry.h"

void registerQuotaWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet129>(QStringLiteral("TRepForDet129"));
    reg.registerWindow<TRepForDet156>(QStringLiteral("TRepForDet156"));
}
