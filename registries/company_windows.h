#pragma once

class WindowRegistry;

// The represented companies' windows: the registry (022), its look-up (023), the size grids
// (030) and the payment conditions (038).
void registerCompanyWindows(WindowRegistry& reg);
