/*
 * Ties each quota window class to the text name under which the window registry knows it.
 */
#include "reports/quotas/quota_windows.h"

#include "reports/quotas/class_programming_154.h"
#include "reports/quotas/company_shares_106.h"
#include "reports/quotas/quota_performance_129.h"
#include "reports/quotas/sales_map_147.h"
#include "reports/quotas/seller_periods_117.h"
#include "reports/quotas/seller_shares_060.h"
#include "reports/quotas/yearly_chart_061.h"
#include "reports/quotas/seller_quota_performance_156.h"
#include "ui/window_registry.h"

// Each name repeats its class name letter for letter, and for 147 it is also the window name in
// the report's definition. Renaming a class therefore means changing these strings too, which the
// compiler does not check.
void registerQuotaWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet129>(QStringLiteral("TRepForDet129"));
    reg.registerWindow<TRepForDet156>(QStringLiteral("TRepForDet156"));
    reg.registerWindow<TRepForDet106>(QStringLiteral("TRepForDet106"));
    reg.registerWindow<TRepForDet117>(QStringLiteral("TRepForDet117"));
    reg.registerWindow<TRepForDet060>(QStringLiteral("TRepForDet060"));
    reg.registerWindow<TRepForDet061>(QStringLiteral("TRepForDet061"));
    reg.registerWindow<TRepForDet147>(QStringLiteral("TRepForDet147"));
    reg.registerWindow<TRepForDet154>(QStringLiteral("TRepForDet154"));
}
