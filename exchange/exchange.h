#pragma once
class DocumentOutputs;
class WindowRegistry;

// The exchange windows entered in the registry: the FTP send and receive windows 042 and 043,
// the cloud send and receive windows 047 and 048, the remote-update window 046 and the
// phone-order folder window 180; the package writer and the package import installed for them.
// `outputs` (not owned, may be null) previews the orders of windows 042 and 047.
void registerExchangeWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
