#pragma once
#include <QString>
#include <QStringView>

// The one rule that turns a workbook cell into the text the imports expect, whatever the file
// format: numbers in their shortest decimal form with a decimal comma and no thousands
// separator ("12345", "3,5"), date-formatted numbers as dd/mm/yyyy (with " hh:mm:ss" for
// formats that show a time too, "hh:mm:ss" alone for time formats), booleans "1"/"0",
// error values as their code ("#DIV/0!").
namespace sheet::cell_text {

enum class FormatKind { Number, Date, DateTime, Time };

// What a number format code shows: quoted text, escapes, colours and locale tags are skipped,
// so "[Red]0.00" and "\"Qtd: \"0" stay numbers while "[$-416]d/m/yy" is a date.
FormatKind classifyFormat(QStringView code);
// The built-in number formats (ids 0-163) that show dates or times.
FormatKind builtinFormat(int id);

// 15 significant digits, as the spreadsheet keeps and shows them (0.1 + 0.2 gives "0,3"),
// always in positional notation ("100000000000000000000", "0,0000001").
QString number(double value);

// A date serial as text for a date kind; serials outside the calendar stay numbers.
QString serial(double value, FormatKind kind, bool date1904);

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "yyyy-mm-ddThh:mm:ss" in the order of the rule;
// the time is kept only for DateTime (and alone for Time). Unreadable text comes back as is.
QString isoDate(QStringView iso, FormatKind kind);

// Error codes of the binary format (0x07 -> "#DIV/0!").
QString errorCode(int code);

} // namespace sheet::cell_text
