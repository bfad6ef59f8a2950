/*
 * Enters the three bonus windows in the registry, each built when its factory runs. The lambdas
 * keep the raw `outputs` pointer, so it must stay valid as long as windows can be opened.
 */
#include "bonus/bonus.h"

#include "bonus/bonus_entry_085.h"
#include "bonus/bonus_items_086.h"
#include "bonus/bonus_lookup_087.h"
#include "ui/window_registry.h"

void registerBonusWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    reg.registerFactory(QStringLiteral("TRepForDet085"), [outputs] {
        auto* w = new TRepForDet085(outputs);
        w->setLinks(OrderEntryLinks::withOutputs(outputs));
        w->tieItemPanels();
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet086>(QStringLiteral("TRepForDet086"));
    // The constructor leaves the mail button disabled; setOutputs comes after it.
    reg.registerFactory(TRepForDet087::descriptor087().window, [outputs] {
        auto* w = new TRepForDet087;
        w->setOutputs(outputs);
        return static_cast<QWidget*>(w);
    });
}
