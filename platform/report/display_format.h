#pragma once
// Display formats of report texts, in the Brazilian style: "." groups thousands and ","
// marks decimals on paper. Number patterns follow the picture syntax the templates use:
// "0" a required digit, "#" an optional digit, "," anywhere in the integer part switches
// thousands grouping on, "." places the decimal point; up to three sections split by ";"
// (positive;negative;zero). A pattern without required integer digits prints zero as
// nothing ("####" blanks a zero quantity). Date patterns use d, m, yy/yyyy, h, n (minutes), s.
#include "platform/core/money.h"
#include "platform/report/value.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace report {

struct DisplayFormat {
    enum class Kind { None, Number, Date };
    Kind kind = Kind::None;
    QString pattern;

    static DisplayFormat number(const QString& p) { return {Kind::Number, p}; }
    static DisplayFormat date(const QString& p) { return {Kind::Date, p}; }
    bool isNone() const { return kind == Kind::None || pattern.isEmpty(); }

    // The text of v under this format. Null prints nothing; a value the format does not fit
    // (text that is not a number under a number format) prints its own text.
    QString apply(const Value& v) const;

    bool operator==(const DisplayFormat&) const = default;
};

QString formatNumber(Money value, const QString& pattern);
// A double rounded once, straight to the places the pattern shows (halves away from zero on the
// decimal the double reads as), never first to four places and then again.
QString formatNumber(double value, const QString& pattern);
// The figure formatNumber prints: the value at the places its section shows, rounded as it
// prints; nullopt where the section prints no digits.
std::optional<Money> printedNumber(Money value, const QString& pattern);
QString formatDate(const QDateTime& value, const QString& pattern);
QString formatDate(QDate d, QTime t, const QString& pattern);

} // namespace report
