#pragma once
// The print the quote footer's tests work with: the outputs' PDF mode as the printing library
// does it, for quotes alone.
#include "orders/tests/kind_prints.h"

namespace footertest {

class QuotePrints final : public KindPrints {
public:
    QuotePrints() : KindPrints(QStringLiteral("OrcCap"), QStringLiteral("ORC")) { content = "%PDF-1.4 orcamento"; }
};

} // namespace footertest
