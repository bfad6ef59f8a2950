/*
 * Accumulates values and quantities into one row of twelve months per key, then derives shares,
 * rank and the report table from them. Callers first add everything, then run ComputeYearTotals
 * and ComputeYearPercents, and last ask for the table, which ranks the rows itself. The rows live
 * in a map ordered by kind and code, and that order settles ties in the ranking.
 */
#include "reports/yearly/yearly_follow_up.h"

#include "reports/frame/report_definition.h"

#include <algorithm>
#include <cmath>

namespace reports::yearly {

void YearlyFollowUp::add(KeyKind kind, const QString& code, const QString& description, int month, Money value,
                         double quantity)
{
    // A month outside 1 to 12 is dropped without a word and creates no row, so a null month read
    // as 0 adds nothing.
    if (month < 1 || month > 12)
        return;
    // An existing row keeps its first description; a later one for the same key is ignored.
    auto [it, fresh] = rows_.try_emplace(Key{int(kind), code});
    TABC& row = it->second;
    if (fresh) {
        row.kind = kind;
        row.CODIGO = code;
        row.DESCRICAO = description;
    }
    row.V[size_t(month - 1)] += value;
    row.Q[size_t(month - 1)] += quantity;
    // The year sums are rebuilt from the months on each call, so they hold even before
    // ComputeYearTotals has run.
    row.ValTot = Money();
    row.QtdTot = 0;
    for (int m = 0; m < 12; ++m) {
        row.ValTot += row.V[size_t(m)];
        row.QtdTot += row.Q[size_t(m)];
    }
}

// Null when the key has no row. The pointer stays good while further keys are added, as map nodes
// do not move.
const TABC* YearlyFollowUp::find(KeyKind kind, const QString& code) const
{
    const auto it = rows_.find(Key{int(kind), code});
    return it == rows_.end() ? nullptr : &it->second;
}

std::vector<const TABC*> YearlyFollowUp::rows() const
{
    std::vector<const TABC*> out;
    out.reserve(rows_.size());
    for (const auto& [key, row] : rows_)
        out.push_back(&row);
    return out;
}

void YearlyFollowUp::ComputeYearTotals()
{
    Money grand;
    for (const auto& [key, row] : rows_)
        grand += row.ValTot;
    // A row of 100 in a grand total of 400 gets 25.
    for (auto& [key, row] : rows_) {
        // values that cancel out leave no total to share: every share is 0
        row.PecTot = grand == Money() ? 0.0 : row.ValTot.toDouble() * 100.0 / grand.toDouble();
        row.QtdTot = 0;
        for (double q : row.Q)
            row.QtdTot += q;
    }
}

void YearlyFollowUp::ComputeYearPercents()
{
    for (auto& [key, row] : rows_) {
        Money year;
        for (const Money& v : row.V)
            year += v;
        // Skipping the row avoids a division by zero.
        if (year == Money())
            continue;
        for (int m = 0; m < 12; ++m)
            row.P[size_t(m)] = row.V[size_t(m)].toDouble() * 100.0 / year.toDouble();
    }
}

// Ranks by PecTot, so ComputeYearTotals must have run; before that the shares are all 0 and the
// rows stay in key order.
std::vector<const TABC*> YearlyFollowUp::Ordena()
{
    std::vector<TABC*> order;
    order.reserve(rows_.size());
    for (auto& [key, row] : rows_)
        order.push_back(&row);
    // the map holds the rows in key order: a stable sort keeps equal shares so
    std::stable_sort(order.begin(), order.end(), [](const TABC* a, const TABC* b) { return a->PecTot > b->PecTot; });
    std::vector<const TABC*> out;
    out.reserve(order.size());
    const int count = int(order.size());
    for (int i = 0; i < count; ++i) {
        // The numbers rise with the rank and end at 99999999: three rows get 99999997, 99999998
        // and 99999999.
        order[size_t(i)]->Ordena = 100000000 - count + i;
        out.push_back(order[size_t(i)]);
    }
    return out;
}

ReportColumns yearlyColumns()
{
    using C = ReportColumn;
    return {C::text("CODIGO"),
            C::text("DESCRICAO"),
            C::real("PecTot", "", "0.00"),
            C::money("V#", "", "#,##0.00").numbered(12).summed(),
            C::real("P#", "", "#,##0.00").numbered(12),
            C::real("Q#", "", "#,##0").numbered(12).summed(),
            C::money("ValTot", "", "#,##0.00").summed(),
            C::real("QtdTot", "", "#,##0").summed(),
            C::integer("Ordena")};
}

ReportTable YearlyFollowUp::table()
{
    ReportTable t(yearlyColumns());
    // the months' columns named once
    QStringList v, p, q;
    // These names must match what numbered(12) makes of V#, P# and Q#.
    for (int m = 1; m <= 12; ++m) {
        v << QStringLiteral("V%1").arg(m);
        p << QStringLiteral("P%1").arg(m);
        q << QStringLiteral("Q%1").arg(m);
    }
    for (const TABC* r : Ordena()) {
        auto row = t.add();
        row.set("CODIGO", r->CODIGO).set("DESCRICAO", r->DESCRICAO);
        for (int m = 0; m < 12; ++m)
            row.set(v.at(m), r->V[size_t(m)]).set(p.at(m), r->P[size_t(m)]).set(q.at(m), r->Q[size_t(m)]);
        row.set("PecTot", r->PecTot).set("ValTot", r->ValTot).set("QtdTot", r->QtdTot).set("Ordena", r->Ordena);
    }
    return t;
}

// Works from the floor, so negative halves go to the even side too: -2.5 has floor -3 and rest
// 0.5, and as -3 is odd the result is -2.
double roundHalfEven(double pieces)
{
    const double down = std::floor(pieces);
    const double rest = pieces - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1;
}

} // namespace reports::yearly
