#pragma once
class WindowRegistry;

// The exchange windows entered in the registry: the remote-update window 046 and the
// phone-order folder window 180.
void registerExchangeWindows(WindowRegistry& reg);
