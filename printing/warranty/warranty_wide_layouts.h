#pragma once
// The claim's layouts 1 and 9 to 20 over the order's recipes of the same layout: the steps each
// routine runs otherwise, layout 9 as the line-item page in both address variants, and the
// steps of the six reports that change while they print (pictures, titles per item, the
// delivery label, the price table, the class name). Their templates are overlays in the
// "warranty" folder of the template tree.
#include "printing/print_kind.h"

namespace warrantyprint {

// The claim's differences over a copy of the order's recipe of layout 1 or 9 to 20; layout 9
// becomes the one-address line-item page (the page with both addresses is built from it by
// the same builder). Also makes this file's templates available.
void adjustRemainingLayout(Recipe& r);

} // namespace warrantyprint
