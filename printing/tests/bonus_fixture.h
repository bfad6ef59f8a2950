#pragma once
// A seeded bonus for the bonus print tests: the registries and rows of printtest::seedOrder,
// the header and items copied into the bonus tables under their own number.
#include "kind_print_fixture.h"

namespace printtest {

constexpr int kBonus = 123;

// Bonus kBonus of customer 15 at company 7 with `items` items ("CAMISA POLO 1" with the
// complement "AZUL", then ".."), PEDSEQREP 55, DESMUL "5+3", no IPI, a note with "–" and
// quotes in Windows-1252.
inline void seedBonus(TestDb& db, int items = 3, const QVariant& tipEnd = 0)
{
    seedAs(db, SalesDocumentKind::bonus(), kBonus, items, tipEnd);
}

// Takes out what seedBonus and the rows of a step table put in (company 7's options, grids and
// customer numbers, customer 15's e-invoice row), so that one database serves a table's rows:
// after it the database holds what a fresh copy does.
inline void unseedBonus(TestDb& db) { unseedAs(db, SalesDocumentKind::bonus(), kBonus); }

// The bonus seeded afresh on a table's shared database.
inline TestDb& freshBonus(RowDb& rows, int tipEnd = 0)
{
    TestDb& db = rows.next(unseedBonus);
    seedBonus(db, 3, tipEnd);
    return db;
}

// One request of the seeded bonus through its windows' print.
inline PrintResult printBonus(TestDb& db, int mode, int layout, int number = kBonus)
{
    return printAs(db, SalesDocumentKind::bonus(), mode, layout, number);
}

// The pages of one preview request of the seeded bonus (mode 0), or nothing when it did not
// print; `result` gets the request's outcome.
inline std::optional<report::PreparedReport> previewBonus(TestDb& db, int layout, PrintResult* result = nullptr,
                                                          int number = kBonus)
{
    return previewAs(db, SalesDocumentKind::bonus(), layout, number, result);
}

} // namespace printtest
