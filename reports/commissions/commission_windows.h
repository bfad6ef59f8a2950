#pragma once
class WindowRegistry;

// The commission and quota windows: rates, taxes, quotas, class targets and the commission
// reports.
void registerCommissionWindows(WindowRegistry& reg);
