/*
 * Puts the product windows into the window registry under their class names, and those names are
 * the keys by which other code opens them or asks for them. The products window, for instance,
 * passes "TRepForDet034" to showModal when prices are to be associated, and asks isAvailable about
 * "TRepForDet033" before it enables its lookup button.
 */
#include "registries/products/product_windows.h"

#include "registries/products/class_assignment_173.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/classes_024.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/collections_028.h"
#include "registries/products/colour_lookup_027.h"
#include "registries/products/colours_026.h"
#include "registries/products/product_colours_035.h"
#include "registries/products/product_import_051.h"
#include "registries/products/product_lookup_033.h"
#include "registries/products/product_maintenance_118.h"
#include "registries/products/labels_110.h"
#include "registries/products/price_list_170.h"
#include "registries/products/product_prices_034.h"
#include "registries/products/product_sizes_036.h"
#include "registries/products/products_032.h"
#include "ui/window_registry.h"

void registerProductWindows(WindowRegistry& reg)
{
    // The key is plain text that nothing checks against the type beside it, so a misspelt name
    // still builds and the window is then not found under the name its callers use. A renamed
    // window needs its key changed here and in each caller.
    reg.registerWindow<TRepForDet024>(QStringLiteral("TRepForDet024"));
    reg.registerWindow<TRepForDet025>(QStringLiteral("TRepForDet025"));
    reg.registerWindow<TRepForDet026>(QStringLiteral("TRepForDet026"));
    reg.registerWindow<TRepForDet027>(QStringLiteral("TRepForDet027"));
    reg.registerWindow<TRepForDet028>(QStringLiteral("TRepForDet028"));
    reg.registerWindow<TRepForDet029>(QStringLiteral("TRepForDet029"));
    reg.registerWindow<TRepForDet032>(QStringLiteral("TRepForDet032"));
    reg.registerWindow<TRepForDet033>(QStringLiteral("TRepForDet033"));
    reg.registerWindow<TRepForDet034>(QStringLiteral("TRepForDet034"));
    reg.registerWindow<TRepForDet035>(QStringLiteral("TRepForDet035"));
    reg.registerWindow<TRepForDet036>(QStringLiteral("TRepForDet036"));
    reg.registerWindow<TRepForDet051>(QStringLiteral("TRepForDet051"));
    reg.registerWindow<TRepForDet110>(QStringLiteral("TRepForDet110"));
    reg.registerWindow<TRepForDet173>(QStringLiteral("TRepForDet173"));
    reg.registerWindow<TRepForDet118>(QStringLiteral("TRepForDet118"));
    reg.registerWindow<TRepForDet170>(QStringLiteral("TRepForDet170"));
}
