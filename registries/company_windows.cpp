/*
 * Ties the window classes of the represented companies to the names other code opens them by, so
 * each string must stay as its users write it, such as "TRepForDet023" in the contact registry's
 * chooser.
 */
#include "registries/company_windows.h"

#include "registries/company_lookup_023.h"
#include "registries/payment_conditions_038.h"
#include "registries/represented_companies_022.h"
#include "registries/size_grids_030.h"
#include "ui/window_registry.h"

void registerCompanyWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet022>(QStringLiteral("TRepForDet022"));
    reg.registerWindow<TRepForDet023>(QStringLiteral("TRepForDet023"));
    reg.registerWindow<TRepForDet030>(QStringLiteral("TRepForDet030"));
    reg.registerWindow<TRepForDet038>(QStringLiteral("TRepForDet038"));
}
