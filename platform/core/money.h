#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <stdexcept>

// A result a four-decimal 64-bit value cannot hold: the step is refused instead of wrapping.
class MoneyOverflow : public std::overflow_error {
public:
    // what() reaches the clerk where no step says more (the application's last guard)
    MoneyOverflow() : std::overflow_error("VALOR ALÉM DO LIMITE DE CÁLCULO") {}
    static QString message() { return QStringLiteral("VALOR ALÉM DO LIMITE DE CÁLCULO - NADA FOI GRAVADO"); }
};

// Money and quantities: a 64-bit count of ten-thousandths (four decimals). Every step that drops
// places names how it rounds a half; sums, differences and whole multiples are exact, and any
// result beyond the 64 bits throws MoneyOverflow. Doubles appear only at the database and file
// edges (fromDouble/toDouble), each rounding to four decimals once.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    // How a step rounds a half of the last place it keeps.
    enum class Rounding {
        HalfEven,         // to the even neighbour, as the calculations of the documents and postings
        HalfAwayFromZero, // up in size, whatever the sign
    };

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.raw_ = raw; return m; }
    static Money fromInt(std::int64_t units);
    // Four decimals of v, halves away from zero. Throws MoneyOverflow beyond the range.
    static Money fromDouble(double v);
    // Database values (double, float, int, numeric text as parseStored, null = 0).
    static Money fromVariant(const QVariant& v);
    // An amount a person typed or a sheet holds as text: "," before the decimals, "." only
    // between groups of three ("1.234.567,89", "2.000" is two thousand, "-3", ",5", "5,");
    // halves of the fifth decimal rounded by `r`. *ok false, and 0, on anything else: a dot
    // that groups no three digits ("1234.56", "2.00", "1.23.4", "0.500") is refused, never
    // taken for the decimal point.
    static Money parse(const QString& text, bool* ok = nullptr,
                       Rounding r = Rounding::HalfAwayFromZero);
    // Machine text (data packets, order packages, XML, database numerics, report expressions):
    // digits with "." as the decimal point and no grouping ("1234.5678", "-3", ".5").
    static Money parseMachine(const QString& text, bool* ok = nullptr);
    // Text a database or a report's data holds: the machine form, else a person's amount as
    // older rows keep it ("1.234,56").
    static Money parseStored(const QString& text, bool* ok = nullptr);
    // The refusal of a field's text that reads as no number: the field's caption and the text.
    static QString unreadMessage(const QString& caption, const QString& text);
    // num / den ten-thousandths, rounded once. Throws MoneyOverflow; den must not be 0.
    static Money fromQuotient(__int128 num, __int128 den, Rounding r);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(kScale); }
    QVariant toVariant() const { return toDouble(); }
    bool isZero() const { return raw_ == 0; }

    // Exact; MoneyOverflow instead of a wrapped result.
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    Money operator*(std::int64_t n) const;
    // The product and the quotient of two four-decimal values, exact, then rounded once to four
    // decimals. A zero divisor gives zero.
    Money times(Money o, Rounding r) const;
    Money dividedBy(Money o, Rounding r) const;
    // value * percent / 100, rounded once.
    Money percent(Money pct, Rounding r) const;
    // Rounded to `decimals` (0..4) places.
    Money rounded(int decimals, Rounding r) const;

    auto operator<=>(const Money&) const = default;

    // "1.234,56" with `decimals` places (halves away from zero) and the Brazilian separators.
    QString toString(int decimals = 2, bool thousands = true) const;

private:
    std::int64_t raw_ = 0;
};
