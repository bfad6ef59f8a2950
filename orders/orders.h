#pragma once

class WindowRegistry;

// The order windows entered in the registry.
void registerOrderWindows(WindowRegistry& reg);
