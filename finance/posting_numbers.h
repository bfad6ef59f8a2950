#pragma once
#include "platform/core/money.h"

#include <QString>
#include <optional>

// The numbers of the invoicing windows: field texts read and shown with the decimal comma and
// the point between thousands, and money steps rounded to four decimals (or to cents) with
// halves to the even neighbour (Money's halves-to-even steps), products exact before their one
// rounding.
namespace PostingNumbers {

// a × b, exact, then rounded once. Throws OrderArith::Overflow.
Money product(Money a, Money b);
// a / b rounded once; nullopt for a zero divisor. Throws OrderArith::Overflow.
std::optional<Money> quotient(Money a, Money b);
// a / b, 0 for a zero divisor.
Money quotientOrZero(Money a, Money b);
// a × b / c exact, rounded once; nullopt for a zero c.
std::optional<Money> productQuotient(Money a, Money b, Money c);
// v × p / 100, rounded once.
Money percentOf(Money v, Money p);
// To whole cents, halves to the even cent.
Money cents(Money v);

// A field's text as a person's amount (Money::parse: "1.234,56" is 1234.56, "1.234" is 1234,
// "1234.56" is refused); beyond four decimals rounded halves to even. nullopt when it cannot
// be read.
std::optional<Money> readField(const QString& text);
// A typed figure as readField, an empty field 0; a text that does not read throws DbError with
// its refusal by `caption` and the text (Money::unreadMessage), so it never stands for 0.
Money fieldValue(const QString& text, const QString& caption);
// An amount cell of a sheet run, read as readField: an empty cell (or the "." of a field the
// column map has no row for) is `empty`, the run's own value; nullopt for a cell with text that
// does not read, which refuses the row.
std::optional<Money> readCell(const QString& text, Money empty = Money());

// The value in a display pattern of the windows: "###,###,##0.00", "##0.00", "##,##0.00",
// "###,##0" (a "," in the pattern asks for thousands points; the zeros after "." are the
// decimals), cents halves to even.
QString formatted(Money v, const QString& pattern);
// A number as it stands, no thousands points, only the decimals it has ("5", "5,5").
QString plain(Money v);

inline const QString kMoneyPattern = QStringLiteral("###,###,##0.00");
inline const QString kPercentPattern = QStringLiteral("##0.00");
inline const QString kQuantityPattern = QStringLiteral("##,##0.00");
inline const QString kPiecesPattern = QStringLiteral("###,##0");

} // namespace PostingNumbers
