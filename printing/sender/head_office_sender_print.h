#pragma once
// The head-office sender's "Ver pedidos": a stored order previewed on its company's layout
// through the order's copy kind under this caller's profile (DocumentPrinter::PrintOrder042).
#include "printing/print_kind.h"

namespace printkind {

// The products-sold report's profile (preview only, no hand-off file, items by item number,
// the user's own e-mail folder, layouts 0 to 12). Layout 2's item title is the order's: the
// whole title line the look-ups write does not fit the item column's title memo.
const PrintProfile& headOfficeSenderProfile();

} // namespace printkind
