#pragma once
// The bonus's layouts 1, 7 to 12 and 14 to 17 over the order's recipes of the same layout:
// only the steps the bonus runs otherwise, layout 9 as the line-item page in both address
// variants, and the steps of reports 24, 26 and 28 while they print (price table, quantity
// format, pictures, each item's size titles). Layouts 13 and 18 to 20 have none: the print
// refuses them. The templates are overlays in the "bonus" folder, in a resource file of their own.
#include "printing/print_kind.h"

namespace bonusprint {

bool printsWideLayout(int layout);
// The bonus's differences on a copy of the order's recipe of a wide layout.
void adjustWideLayout(Recipe& r);
// Derives the wide layouts under `kind` once; returns how many recipes were added.
int addWideLayouts(const QString& kind);

} // namespace bonusprint
