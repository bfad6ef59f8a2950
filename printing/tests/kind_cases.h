#pragma once
// The four kinds as a table's rows name them ("order", "quote", "warranty", "bonus"): the kind,
// its list's mail and the document its print fixture seeds.
#include "bonus_fixture.h"
#include "warranty_fixture.h"
#include "orders/model/document_lists.h"

namespace printtest {

struct KindCase {
    const SalesDocumentKind& kind;
    const ListMailProfile& list;
    int number; // of the seeded document
};

inline KindCase kindCase(const QString& name)
{
    if (name == u"quote")
        return {SalesDocumentKind::quote(), ListMailProfile::quotes(), kQuote};
    if (name == u"warranty")
        return {SalesDocumentKind::warranty(), ListMailProfile::warranties(), kWarranty};
    if (name == u"bonus")
        return {SalesDocumentKind::bonus(), ListMailProfile::bonuses(), kBonus};
    return {SalesDocumentKind::order(), ListMailProfile::orders(), 1};
}

// The document of the kind named, of customer 15 at company 7, with three items.
inline void seedKind(TestDb& db, const QString& name)
{
    if (name == u"quote")
        seedQuote(db);
    else if (name == u"warranty")
        seedWarranty(db);
    else if (name == u"bonus")
        seedBonus(db);
    else
        seedOrder(db);
}

} // namespace printtest
