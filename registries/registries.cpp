/*
 * Enters the registry windows in the given WindowRegistry, six directly and the company, master
 * data, customer and product windows through their own group functions.
 */
#include "registries/registries.h"

#include "registries/agency_record_021.h"
#include "registries/company_windows.h"
#include "registries/customers/customer_windows.h"
#include "registries/master_data_windows.h"
#include "registries/products/product_windows.h"
#include "registries/region_lookup_011.h"
#include "registries/regions_014.h"
#include "registries/seller_lookup_009.h"
#include "registries/sellers_012.h"
#include "registries/users_049.h"
#include "ui/window_registry.h"

void registerRegistryWindows(WindowRegistry& reg)
{
    // The text is the key and the compiler does not check it against the class. Descriptors use
    // such names too: TRepForDet014 names TRepForDet011 as its look-up window.
    reg.registerWindow<TRepForDet009>(QStringLiteral("TRepForDet009"));
    reg.registerWindow<TRepForDet011>(QStringLiteral("TRepForDet011"));
    reg.registerWindow<TRepForDet012>(QStringLiteral("TRepForDet012"));
    reg.registerWindow<TRepForDet014>(QStringLiteral("TRepForDet014"));
    reg.registerWindow<TRepForDet021>(QStringLiteral("TRepForDet021"));
    reg.registerWindow<TRepForDet049>(QStringLiteral("TRepForDet049"));
    registerCompanyWindows(reg);
    registerMasterDataWindows(reg);
    registerCustomerWindows(reg);
    registerProductWindows(reg);
}
