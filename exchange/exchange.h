#pragma once
class WindowRegistry;

// The exchange windows entered in the registry: the remote-update window 046.
void registerExchangeWindows(WindowRegistry& reg);
