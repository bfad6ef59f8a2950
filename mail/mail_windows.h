#pragma once
class DocumentOutputs;
class WindowRegistry;

// The e-mail windows: 002, 066, 071, 072, 077, 112, 113. `outputs` (not owned, may be null)
// prints the documents the sending window mails.
void registerMailWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
