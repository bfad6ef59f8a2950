#pragma once
// The warranty claim as a kind of the print framework: its tables (transfer database), links,
// prefix and noun, the profile of its callers (the claim's entry and its look-up: no item check,
// a plain PDF) and its recipes, each derived from the order's recipe of the same layout by the
// claim's step differences, each template an overlay of the order template of the same number.
#include "printing/print_kind.h"

namespace printkind {

// Registers the kind and its recipes on first use.
const DocKind& warranty();
const PrintProfile& warrantyProfile();

} // namespace printkind

namespace warrantyprint {

// The layouts whose steps warranty_print_kind.cpp adjusts: 0 and 2 to 8.
bool listedLayout(int layout);
// The claim's differences over the order's steps of the other layouts (1, 9 to 20), kept in
// warranty_wide_layouts.cpp.
void adjustRemainingLayout(Recipe& r);

} // namespace warrantyprint
