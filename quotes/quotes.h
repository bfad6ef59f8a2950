#pragma once
#include <functional>
#include <optional>

class DocumentOutputs;
class WindowRegistry;

// What the quote windows are handed beside the outputs: F3's pick of a stored quote (the
// look-up shown modally; nullopt when none was chosen). Empty: F3 stays disabled.
struct QuoteWindowLinks {
    std::function<std::optional<int>()> pickQuote;
};

// The quote windows, entered in the registry; `outputs` (not owned, may be null) prints them.
void registerQuoteWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr, const QuoteWindowLinks& links = {});
