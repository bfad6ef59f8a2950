#include "bonus/bonus.h"

#include "bonus/bonus_entry_085.h"
#include "ui/window_registry.h"

void registerBonusWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    reg.registerFactory(QStringLiteral("TRepForDet085"), [outputs] {
        auto* w = new TRepForDet085(outputs);
        w->setLinks(OrderEntryLinks::withOutputs(outputs));
        return static_cast<QWidget*>(w);
    });
}
