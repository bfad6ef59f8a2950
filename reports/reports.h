#pragma once
class DocumentOutputs;
class WindowRegistry;

// The report windows; `outputs` prints the orders the lists preview.
void registerReportWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
