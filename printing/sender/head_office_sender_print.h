#pragma once
// The head-office sender's "Ver pedidos": a stored order previewed on its company's layout
// through the order's copy kind under this caller's profile (DocumentPrinter::PrintOrder042).
#include "printing/print_kind.h"

namespace printkind {

// The products-sold report's profile (preview only, no hand-off file, items by item number,
// the user's own e-mail folder, layouts 0 to 12) with layout 2's full title line, as the
// quote look-up writes it.
const PrintProfile& headOfficeSenderProfile();

} // namespace printkind
