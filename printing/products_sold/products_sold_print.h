#pragma once
// The products-sold report's "Ver pedidos": a stored order previewed on its company's layout
// through the order's copy kind under this caller's profile (DocumentPrinter::PrintOrder095).
#include "printing/print_kind.h"

namespace printkind {

// Preview only (mode 9 previews too), no hand-off file, items by item number, the user's own
// e-mail folder, layouts 0 to 12.
const PrintProfile& productsSoldProfile();

} // namespace printkind
