#pragma once

class DocumentOutputs;
class WindowRegistry;

// The order windows entered in the registry.
// `outputs` (not owned, may be null while no printing library is there) goes to every window
// that prints, mails or exports a document.
void registerOrderWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
