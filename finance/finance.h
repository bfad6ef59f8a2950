#pragma once
class DocumentOutputs;
class WindowRegistry;

// The invoicing and settlement windows entered in the registry. `outputs` (not owned, may be
// null) previews the orders they show.
void registerFinanceWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
