/*
 * Enters each tools window in the registry under its class name, the key by which it is later
 * asked for. Registering builds no window here; the 162 factory makes a new one per call.
 */
#include "tools/tools.h"

#include "tools/group_import_178.h"
#include "tools/header_import_169.h"
#include "tools/load_order_162.h"
#include "tools/load_order_lookup_163.h"
#include "tools/policy_conditions_176.h"
#include "tools/policy_discounts_174.h"
#include "tools/postal_codes_179.h"
#include "tools/telemarketing_log_140.h"
#include "tools/telemarketing_returns_141.h"
#include "ui/window_registry.h"

void registerToolsWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    reg.registerWindow<TRepForDet141>(QStringLiteral("TRepForDet141"));
    reg.registerWindow<TRepForDet140>(QStringLiteral("TRepForDet140"));
    reg.registerWindow<TRepForDet179>(QStringLiteral("TRepForDet179"));
    // Needs a factory of its own because `outputs` must be set before the window is handed out.
    // The pointer is captured as it is, so the object behind it has to outlive the registration.
    reg.registerFactory(QStringLiteral("TRepForDet162"), [outputs] {
        auto* w = new TRepForDet162;
        w->setOutputs(outputs);
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet163>(QStringLiteral("TRepForDet163"));
    reg.registerWindow<TRepForDet178>(QStringLiteral("TRepForDet178"));
    reg.registerWindow<TRepForDet174>(QStringLiteral("TRepForDet174"));
    reg.registerWindow<TRepForDet176>(QStringLiteral("TRepForDet176"));
    reg.registerWindow<TRepForDet169>(QStringLiteral("TRepForDet169"));
}
