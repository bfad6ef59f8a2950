#include "exchange/exchange.h"

#include "ui/window_registry.h"

void registerExchangeWindows(WindowRegistry& reg)
{
    Q_UNUSED(reg);
}
