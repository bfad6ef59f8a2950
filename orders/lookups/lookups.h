#pragma once

class WindowRegistry;

// The order look-ups and the settlement detail of one order, entered in the registry.
void registerOrderLookupWindows(WindowRegistry& reg);
