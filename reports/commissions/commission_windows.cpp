/*
 * Gives the window registry the nine commission and quota windows, so that they can be opened by
 * name without the opener including their headers.
 */
#include "reports/commissions/commission_windows.h"

#include "reports/commissions/class_targets_152.h"
#include "reports/commissions/commission_comparison_131.h"
#include "reports/commissions/commission_forecast_063.h"
#include "reports/commissions/commission_taxes_125.h"
#include "reports/commissions/company_quotas_128.h"
#include "reports/commissions/company_seller_rates_064.h"
#include "reports/commissions/customer_rates_080.h"
#include "reports/commissions/seller_commission_078.h"
#include "reports/commissions/seller_quotas_155.h"
#include "ui/window_registry.h"

void registerCommissionWindows(WindowRegistry& reg)
{
    // The string is the key a window is asked for by, as QuotaWindow::lookup does with isAvailable
    // and showModal. It repeats the class name by hand: a misspelt key still compiles, but the
    // window is not found under its class name.
    reg.registerWindow<TRepForDet064>(QStringLiteral("TRepForDet064"));
    reg.registerWindow<TRepForDet080>(QStringLiteral("TRepForDet080"));
    reg.registerWindow<TRepForDet125>(QStringLiteral("TRepForDet125"));
    reg.registerWindow<TRepForDet078>(QStringLiteral("TRepForDet078"));
    reg.registerWindow<TRepForDet063>(QStringLiteral("TRepForDet063"));
    reg.registerWindow<TRepForDet131>(QStringLiteral("TRepForDet131"));
    reg.registerWindow<TRepForDet128>(QStringLiteral("TRepForDet128"));
    reg.registerWindow<TRepForDet155>(QStringLiteral("TRepForDet155"));
    reg.registerWindow<TRepForDet152>(QStringLiteral("TRepForDet152"));
}
