#pragma once
// One value of the report engine: what a dataset field or an expression yields. Numbers are
// Money (four exact decimals), so sums of money fields never drift.
#include "platform/core/money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace report {

// A double a dataset hands over as a real number (a share worked out in floating point), not as
// a stored amount: its Value keeps the double, so a display format rounds it once.
struct Real {
    double v = 0;
};

class Value {
public:
    enum class Type { Null, Number, Text, Date, DateTime };

    Value() = default;
    static Value number(Money m);
    // A double (a share worked out in floating point): a number at four places for sums and
    // arithmetic, the double kept so that a display format rounds it once, to its own places.
    static Value real(double d);
    static Value text(const QString& s);
    static Value date(QDate d);
    static Value dateTime(const QDateTime& dt);
    // Database and in-memory values: integers and doubles become numbers (a double rounded once to
    // four decimals: an amount read from a FLOAT column shows the figure stored), a `Real` a real
    // number (`real`), dates and timestamps keep their kind, text stays text, null stays null.
    static Value fromVariant(const QVariant& v);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isText() const { return type_ == Type::Text; }
    bool isDate() const { return type_ == Type::Date || type_ == Type::DateTime; }
    // A number that came as a double, and that double.
    bool isReal() const { return real_; }
    double toReal() const { return dbl_; }

    // Null gives 0; numeric text ("1.234,56", "12.5") is parsed; *ok false otherwise.
    Money toNumber(bool* ok = nullptr) const;
    QDateTime toDateTime() const;
    // The calendar day and the time of day (midnight for a date), read without a time zone.
    QDate toDate() const { return type_ == Type::DateTime ? dt_.date() : date_; }
    QTime toTime() const { return type_ == Type::DateTime ? dt_.time() : QTime(0, 0); }
    // The text printed without a display format: numbers with a decimal comma and no trailing
    // zeros ("12,5"), dates as dd/mm/yyyy (a timestamp adds its time unless it is midnight).
    QString toText() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type type_ = Type::Null;
    Money num_;
    bool real_ = false;
    double dbl_ = 0;
    QString text_;
    QDate date_;    // a date: a day, never a moment of a time zone
    QDateTime dt_;  // a timestamp
};

// dd/mm/yyyy.
QString dayText(QDate d);

} // namespace report
