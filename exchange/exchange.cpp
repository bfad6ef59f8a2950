#include "exchange/exchange.h"

#include "exchange/remote_update_046.h"
#include "ui/window_registry.h"

void registerExchangeWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet046>(QStringLiteral("TRepForDet046"));
}
