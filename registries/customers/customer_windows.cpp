/*
 * Ties the customer window classes to the names they are registered under in the WindowRegistry.
 * The includes are needed because registerWindow is instantiated with each class.
 */
#include "registries/customers/customer_windows.h"

#include "registries/customers/cnpj_lookup_001.h"
#include "registries/customers/company_codes_114.h"
#include "registries/customers/customer_export_044.h"
#include "registries/customers/customer_import_050.h"
#include "registries/customers/customer_groups_016.h"
#include "registries/customers/group_assignment_111.h"
#include "registries/customers/customer_lookup_031.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/record_sheet_107.h"
#include "registries/customers/seller_reassignment_148.h"
#include "ui/window_registry.h"

// Adds to the registry it is given and keeps no state of its own. A new customer window needs its
// header above and a line here.
void registerCustomerWindows(WindowRegistry& reg)
{
    // Each string repeats its class name exactly. The compiler does not compare the two, so
    // renaming a class leaves the old name registered until the string is changed as well.
    reg.registerWindow<TRepForDet008>(QStringLiteral("TRepForDet008"));
    reg.registerWindow<TRepForDet016>(QStringLiteral("TRepForDet016"));
    reg.registerWindow<TRepForDet017>(QStringLiteral("TRepForDet017"));
    reg.registerWindow<TRepForDet044>(QStringLiteral("TRepForDet044"));
    reg.registerWindow<TRepForDet050>(QStringLiteral("TRepForDet050"));
    reg.registerWindow<TRepForDet031>(QStringLiteral("TRepForDet031"));
    reg.registerWindow<TRepForDet111>(QStringLiteral("TRepForDet111"));
    reg.registerWindow<TRepForDet114>(QStringLiteral("TRepForDet114"));
    reg.registerWindow<TRepForDet107>(QStringLiteral("TRepForDet107"));
    reg.registerWindow<TRepForDet148>(QStringLiteral("TRepForDet148"));
    reg.registerWindow<TRepForDet159>(QStringLiteral("TRepForDet159"));
    reg.registerWindow<TF_001>(QStringLiteral("TF_001"));
}
