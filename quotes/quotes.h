#pragma once

class DocumentOutputs;
class WindowRegistry;

// The quote windows, entered in the registry; `outputs` (not owned, may be null) prints them.
void registerQuoteWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
