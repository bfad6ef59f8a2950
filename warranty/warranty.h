#pragma once
#include <functional>

class DocumentOutputs;
class QLineEdit;
class WindowRegistry;

// What the warranty windows are handed beside the outputs: the calendar of a date field
// (empty: the window's own pop-up).
struct WarrantyWindowLinks {
    std::function<void(QLineEdit* field)> calendar;
};

// The warranty windows, entered in the registry; `outputs` (not owned, may be null) prints them.
void registerWarrantyWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr, const WarrantyWindowLinks& links = {});
