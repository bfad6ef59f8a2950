#pragma once
class DocumentOutputs;
class WindowRegistry;

// The tools around the order (telemarketing, postal codes, load orders, sales policy and the
// order imports) entered in the registry. `outputs` (not owned, may be null) previews orders.
void registerToolsWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
