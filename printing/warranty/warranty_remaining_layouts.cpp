#include "printing/warranty/warranty_print_kind.h"

namespace warrantyprint {

// Layouts 1 and 9 to 20 print the order's steps on the claim's templates.
void adjustRemainingLayout(Recipe&) {}

} // namespace warrantyprint
