#pragma once
#include "platform/core/money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The remote-update text file, as the central machine writes it and a seller's machine reads
// it: Windows-1252 lines ended by CR LF, each a record code followed by its fields, every field
// led by the byte 0xA6. Numbers and dates are written in the Brazilian form whatever the
// machine's locale: "1234,5", "-3", "17/05/2024".
namespace RemoteUpdateFormat {

inline constexpr char kSeparator = '\xA6';
inline constexpr char kSeparatorStandIn = '|'; // what a 0xA6 inside a value is written as
inline constexpr const char* kLineEnd = "\r\n";

// Record codes.
inline constexpr const char* kCustomer = "001";
inline constexpr const char* kPeriod = "006DATA";
inline constexpr const char* kOrder = "006";
inline constexpr const char* kOrderRemark = "OBS";
inline constexpr const char* kFinalDiscount = "008";
inline constexpr const char* kItem = "007";
inline constexpr const char* kItemDiscount = "088";

enum class Kind {
    Integer,
    WholeNumberText, // a text column that travels as a whole number (`PedidoRep`)
    Amount,          // money, quantity or percentage: four decimals at most
    Date,
    Text,
};

// What the reading side stores for a field that does not read as its kind.
enum class Unreadable {
    Fails,   // the record is not imported
    Zero,
    Today,   // the date of the import
    Y2000,   // 01/01/2000
};

struct Field {
    const char* column;
    Kind kind;
    const char* nullGives;  // what a NULL is written as; nullptr: the record is left out
    Unreadable unreadable = Unreadable::Zero;
    bool storedAsZero = false; // the reader stores 0 whatever the field holds
};

struct Layout {
    const char* code;
    QList<Field> fields;
    const char* table;
};

const Layout& customer();      // "001": 56 fields of CLIENTE
const Layout& order();         // "006": 56 fields of CAPPED
const Layout& item();          // "007": 36 fields of ImpPed
const Layout& finalDiscount(); // "008": 3 fields of PERMULFIN
const Layout& itemDiscount();  // "088": 6 fields of PERMUL

// The customer's memo blocks, in the order they follow a customer line. `column` is null for
// the tags this system has no column for (read and ignored).
struct Block {
    const char* tag;
    const char* column;
};
const QList<Block>& customerBlocks(); // LRS, LRB, LCO, LRE, LOB
// A memo travels as its first 34 displayed lines (the non-empty ones).
inline constexpr int kMemoLines = 34;

// Values.
QString formatInteger(qint64 v);
QString formatAmount(Money v);       // "1234,5", "12", "0", "-0,25"
QString formatDate(const QDate& d);  // "dd/mm/yyyy"
// "dd/mm/yyyyhh:mm:ss": the time stamp of "DatAtu.txt" and of the general file.
QString stamp(const QDateTime& t);
std::optional<qint64> parseInteger(const QString& field);
// Digits with at most one decimal comma and an optional "-"; more than four decimals are
// rounded to four. Dots, blanks and exponents do not read.
std::optional<Money> parseAmount(const QString& field);
QDate parseDate(const QString& field); // invalid when it is not "dd/mm/yyyy"

// A value as it goes into a line: Windows-1252 (a character the code page lacks becomes its
// nearest one, or "?"), the separator byte as "|" and a line break as one blank, so a value
// never moves the reader's fields. *altered is set when the separator or a break was replaced.
QByteArray fieldBytes(const QString& value, bool* altered = nullptr);
// code, then each field led by the separator, then CR LF.
QByteArray recordLine(const char* code, const QList<QByteArray>& fields);

// The lines of a file: split at LF, a CR before it dropped; a last line without an ending is a
// line too; nothing after a final line ending.
QList<QByteArray> splitLines(const QByteArray& file);

// A record line read back: its code (the first three bytes) and its fields. `separated` is
// false when byte 4 is not the separator: such a line has no fields.
struct Record {
    QByteArray code;
    QList<QString> fields;
    bool separated = false;
    // Field n, counted from 1; empty beyond the end of the line.
    QString field(int n) const { return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString(); }
};
Record readRecord(const QByteArray& line);

// The layout of a record line by its code ("001", "006", "007", "008", "088"); nullptr for any
// other line, the period line "006DATA..." among them.
const Layout* layoutOf(const QByteArray& line);

// A line that makes the whole file unusable: a record with fewer fields than its layout (a file
// cut short), or a byte that is no Windows-1252 character.
struct LineFault {
    int line = 0; // 1-based
    QString cause;
};
// The first such line of a file; nullopt when there is none.
std::optional<LineFault> firstFault(const QList<QByteArray>& lines);

// Where a file goes in the cloud folder. A seller entry is "007 - NAME": its first three
// characters, when they are digits, name the seller's folder and file; anything else is the
// general file.
QString sellerDigits(const QString& sellerEntry); // "007", or empty
QString sellerEntry(int code, const QString& name); // "007 - NAME"
QString folderName(const QString& digits);          // "VEN007" or "GERAL"
QString fileName(const QString& digits);            // "VEN007.Txt" or "GERAL.Txt"

// A memo column's text (Windows-1252 in the blob); empty for NULL.
QString memoText(const QVariant& blob);

} // namespace RemoteUpdateFormat
