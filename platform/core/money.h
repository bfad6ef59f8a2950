#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

// Money and quantities: a 64-bit count of ten-thousandths (four decimals), rounded half away
// from zero at every step, as the calculations of the system require. Doubles appear only at
// the database and file edges (fromDouble/toDouble), each rounding to four decimals once.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.raw_ = raw; return m; }
    static constexpr Money fromInt(std::int64_t units) { return fromRaw(units * kScale); }
    static Money fromDouble(double v);
    // Database values (double, float, int, numeric text, null = 0).
    static Money fromVariant(const QVariant& v);
    // "1.234,56", "1234,56", "1234.56" and "-3" all parse; *ok false on anything else.
    static Money parse(const QString& text, bool* ok = nullptr);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(kScale); }
    QVariant toVariant() const { return toDouble(); }
    bool isZero() const { return raw_ == 0; }

    Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
    Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
    Money operator-() const { return fromRaw(-raw_); }
    Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
    Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
    // Products and quotients of two four-decimal values, rounded to four decimals
    // (128-bit intermediates).
    Money operator*(Money o) const;
    Money operator/(Money o) const; // division by zero gives zero
    Money operator*(std::int64_t n) const { return fromRaw(raw_ * n); }
    // value * percent / 100, rounded once.
    Money percent(Money pct) const;
    // Rounded to `decimals` (0..4) places, half away from zero.
    Money rounded(int decimals) const;

    auto operator<=>(const Money&) const = default;

    // "1.234,56" with `decimals` places and the Brazilian separators.
    QString toString(int decimals = 2, bool thousands = true) const;

private:
    std::int64_t raw_ = 0;
};
