#pragma once
class WindowRegistry;

// The invoicing and settlement windows entered in the registry.
void registerFinanceWindows(WindowRegistry& reg);
