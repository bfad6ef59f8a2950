#pragma once
// The yearly follow-up, widget-free: one row per key with its twelve months (value, quantity,
// share of the row's year), its year sums and its share of the grand total, ranked by share.
#include "platform/core/money.h"
#include "reports/frame/report_columns.h"

#include <QString>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace reports {
class ReportTable;
}

namespace reports::yearly {

// A row's key: a kind keeps keys of different registries apart where they share one code
// space (a customer and a customer group), the code is the printed one.
enum class KeyKind { Own = 0, Group = 1 };

// One row of TABC.
struct TABC {
    KeyKind kind = KeyKind::Own;
    QString CODIGO;    // the key as printed
    QString DESCRICAO; // as the key's first order wrote it
    std::array<Money, 12> V{};
    std::array<double, 12> Q{};
    std::array<double, 12> P{};
    Money ValTot;
    double QtdTot = 0;
    double PecTot = 0;
    int Ordena = 0;
};

// The rows of one run, found by key.
class YearlyFollowUp {
public:
    // Adds one value and quantity to the month (1..12) of the key's row, created with the
    // description when the key is new; the row's year sums and month shares follow.
    void add(KeyKind kind, const QString& code, const QString& description, int month, Money value, double quantity);
    void add(const QString& code, const QString& description, int month, Money value, double quantity)
    {
        add(KeyKind::Own, code, description, month, value, quantity);
    }

    const TABC* find(KeyKind kind, const QString& code) const;
    const TABC* find(const QString& code) const { return find(KeyKind::Own, code); }
    // In key order (kind, then the code as text).
    std::vector<const TABC*> rows() const;
    bool empty() const { return rows_.empty(); }
    int size() const { return int(rows_.size()); }

    // Each row's share of the grand total (0 for every row when the grand total is 0) and its
    // year quantity summed again.
    void ComputeYearTotals();
    // Each month's share of its row's year value; a row whose year value is 0 keeps its shares.
    void ComputeYearPercents();
    // Ordena numbered from the largest share down, equal shares by key; the rows in that order.
    std::vector<const TABC*> Ordena();

    // The report's table in rank order (yearlyColumns).
    ReportTable table();

private:
    using Key = std::pair<int, QString>;
    std::map<Key, TABC> rows_;
};

// The columns of a follow-up's table: the key, its description, the twelve months' values,
// shares and quantities, the year's sums and share, the rank.
ReportColumns yearlyColumns();

// Pieces rounded to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double pieces);

} // namespace reports::yearly
