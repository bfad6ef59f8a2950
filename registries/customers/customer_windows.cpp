#include "registries/customers/customer_windows.h"

#include "registries/customers/company_codes_114.h"
#include "registries/customers/customer_groups_016.h"
#include "registries/customers/group_assignment_111.h"
#include "registries/customers/customer_lookup_031.h"
#include "registries/customers/customer_registry_008.h"
#include "ui/window_registry.h"

void registerCustomerWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet008>(QStringLiteral("TRepForDet008"));
    reg.registerWindow<TRepForDet016>(QStringLiteral("TRepForDet016"));
    reg.registerWindow<TRepForDet017>(QStringLiteral("TRepForDet017"));
    reg.registerWindow<TRepForDet031>(QStringLiteral("TRepForDet031"));
    reg.registerWindow<TRepForDet111>(QStringLiteral("TRepForDet111"));
    reg.registerWindow<TRepForDet114>(QStringLiteral("TRepForDet114"));
}
