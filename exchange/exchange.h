#pragma once
class WindowRegistry;

// The exchange windows entered in the registry: the FTP send and receive windows 042 and 043,
// the remote-update window 046 and the phone-order folder window 180.
void registerExchangeWindows(WindowRegistry& reg);
