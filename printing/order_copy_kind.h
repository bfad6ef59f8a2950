#pragma once
// The order as printed by the windows that show a stored order on its company's layout without
// being its entry: the order's tables, datasets and templates under a name of its own, and its
// recipes for layouts 0 to 12 derived from the order's, with the copy's few step differences.
#include "printing/print_kind.h"

namespace printkind {

// Registers the kind and its recipes on first use.
const DocKind& orderCopy();

} // namespace printkind
