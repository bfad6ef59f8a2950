#pragma once
// The four kinds as a table's rows name them ("order", "quote", "warranty", "bonus"): the kind,
// its list's mail and the document its print fixture seeds.
#include "bonus_fixture.h"
#include "warranty_fixture.h"
#include "orders/tests/kind_named.h"
#include "orders/tests/list_mail_seed.h"

namespace printtest {

struct KindCase {
    const SalesDocumentKind& kind;
    const ListMailProfile& list;
    int number; // of the seeded document
};

inline KindCase kindCase(const QString& name)
{
    static const QHash<QString, int> numbers{{"quote", kQuote}, {"warranty", kWarranty}, {"bonus", kBonus}};
    return {kindtest::kindNamed(name), listmail::profileNamed(name), numbers.value(name, 1)};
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
