/*
 * Enters eleven window classes in the registry it is given, each under a text key equal to its
 * class name.
 */
#include "registries/master_data_windows.h"

#include "registries/carrier_lookup_010.h"
#include "registries/carriers_013.h"
#include "registries/cities_018.h"
#include "registries/cities_from_postal_codes_168.h"
#include "registries/city_lookup_019.h"
#include "registries/contact_lookup_094.h"
#include "registries/contacts_093.h"
#include "registries/contacts_import_151.h"
#include "registries/segment_customers_076.h"
#include "registries/segment_mailing_077.h"
#include "registries/segments_075.h"
#include "ui/window_registry.h"

// Key and class are written separately on each line and the compiler does not compare them, so a
// mistyped key still builds. A further window needs its header included above, because the
// template argument must be a declared type, and its own line here.
void registerMasterDataWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet010>(QStringLiteral("TRepForDet010"));
    reg.registerWindow<TRepForDet013>(QStringLiteral("TRepForDet013"));
    reg.registerWindow<TRepForDet018>(QStringLiteral("TRepForDet018"));
    reg.registerWindow<TRepForDet019>(QStringLiteral("TRepForDet019"));
    reg.registerWindow<TRepForDet075>(QStringLiteral("TRepForDet075"));
    reg.registerWindow<TRepForDet076>(QStringLiteral("TRepForDet076"));
    reg.registerWindow<TRepForDet077>(QStringLiteral("TRepForDet077"));
    reg.registerWindow<TRepForDet093>(QStringLiteral("TRepForDet093"));
    reg.registerWindow<TRepForDet094>(QStringLiteral("TRepForDet094"));
    reg.registerWindow<TRepForDet151>(QStringLiteral("TRepForDet151"));
    reg.registerWindow<TRepForDet168>(QStringLiteral("TRepForDet168"));
}
