#include "finance/finance.h"

#include "ui/window_registry.h"

void registerFinanceWindows(WindowRegistry& reg)
{
    (void)reg;
}
