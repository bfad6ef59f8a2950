#pragma once
// The quote as a kind of the print framework: its tables, links, prefix and noun, the profile
// of its entry (the item check before anything else, its folder message) and its recipes for
// layouts 0 to 20, each derived from the order's recipe of the same layout by the quote's step
// differences, each template an overlay of the order template of the same number.
#include "printing/print_kind.h"

namespace printkind {

// Registers the kind and its recipes on first use.
const DocKind& quote();
const PrintProfile& quoteProfile();
// The look-up's entry: the caller's mode, items by item, no item check and no hand-off file,
// "Orc" files in the user's own e-mail folder, layouts 0 to 12, the customer's code after the
// company's number in every layout (only where the two differ as numbers) and the full title
// line of layout 2.
const PrintProfile& quoteLookupProfile();

} // namespace printkind

namespace quoteprint {

// The item check of every quote request: no item refuses with the entry's message, a first
// ITEM 999 stops the request before anything is touched.
PrintGate checkItems(TDMTab& dm, const DocKind& kind, int number);

// Layout 2's item column as the look-up writes it: the title line of layout 2
// (printkind::titleLine, 131 characters without the item title, 130 with it) into "Cabecalho"
// on one line, the numbers by the company's "Item". Other layouts are left as they stand.
void setLookupTitleLine(const Recipe& r, QVector<RecipeStep>& steps);

} // namespace quoteprint
