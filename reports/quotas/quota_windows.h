#pragma once
class WindowRegistry;

// The quota and class-target reports, the performance charts and the sales map.
void registerQuotaWindows(WindowRegistry& reg);
