#pragma once

class DocumentOutputs;
class WindowRegistry;

// The order look-ups and the settlement detail of one order, entered in the registry.
// `outputs` (not owned, may be null) goes to the lists that preview and mail orders.
void registerOrderLookupWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
