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

// The reports of layouts 0 and 2 to 6 by the layout and TipEnd that print them (the seeded
// customer has billing and delivery streets of its own).
struct BonusReportAt {
    int report, layout, tipEnd;
};
inline const QVector<BonusReportAt>& bonusReports()
{
    static const QVector<BonusReportAt> reports{{1, 0, 0}, {2, 0, 1}, {3, 3, 0}, {4, 2, 1}, {5, 2, 0},
                                                {6, 5, 1}, {7, 5, 0}, {8, 4, 0}, {9, 6, 0}};
    return reports;
}
inline const BonusReportAt& bonusReport(int report)
{
    for (const BonusReportAt& r : bonusReports())
        if (r.report == report)
            return r;
    return bonusReports().first();
}

} // namespace printtest
