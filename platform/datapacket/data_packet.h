#pragma once
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <utility>

// The client-dataset XML data packet: the file form of the order tables (header, items,
// discounts, customer) that the backup copies, the order packages and the restore exchange.
// One single-byte Windows-1252 document without line breaks:
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD .../>...</FIELDS><PARAMS .../></METADATA><ROWDATA><ROW RowState="4" .../>...
//   </ROWDATA></DATAPACKET>
namespace datapacket {

enum class FieldKind { I4, R4, R8, Date, String, Blob };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::String;
    int width = 0;          // String: the most characters it holds
    bool required = false;
};
using FieldList = QList<FieldDef>;

// A packet that cannot be written or read; message() says why, in the user's language.
class PacketError : public std::runtime_error {
public:
    explicit PacketError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct Limits {
    qint64 maxBytes = 64LL * 1024 * 1024;
    qint64 maxRows = 1'000'000;
};

// An in-memory table: its fields and its rows in the order they were added. Values by kind:
// I4 int, R4 and R8 double, Date QDate, String QString (cut at its width), Blob QByteArray
// (the stored bytes; texts in Windows-1252). Null is an invalid QVariant; empty text is null.
class Table {
public:
    Table() = default;
    explicit Table(FieldList fields);

    const FieldList& fields() const { return fields_; }
    // The field's position, names compared ignoring case; -1 when the table has none.
    int indexOf(QStringView name) const;
    int rowCount() const { return int(rows_.size()); }

    // Appends a row with the fields named (any case). Values are converted to the field's kind;
    // a name the table lacks, a value that does not convert, or a required field left empty
    // throws PacketError and adds nothing.
    void append(const QList<std::pair<QString, QVariant>>& values);

    // The field of a row; null when the table has no such field or the row no value.
    QVariant value(int row, QStringView name) const;
    // The same as text: strings as they are, blobs decoded from Windows-1252, numbers and
    // dates in the packet's own form; empty when null.
    QString text(int row, QStringView name) const;

    void clear() { rows_.clear(); }

    // Internal: a row already converted (the reader).
    void appendConverted(QList<QVariant> row) { rows_ << std::move(row); }
    const QList<QVariant>& row(int i) const { return rows_.at(i); }

private:
    FieldList fields_;
    QHash<QString, int> byName_; // upper-case name → position
    QList<QList<QVariant>> rows_;
};

// The value converted to a field's kind (null stays null; empty text becomes null). Throws
// PacketError when it does not convert.
QVariant convert(const FieldDef& field, const QVariant& value);

// The packet's bytes.
QByteArray write(const Table& table);
// Writes the packet under a temporary name beside `path`, then renames it over `path`: a crash
// leaves the old file or the new one. Throws PacketError.
void writeFile(const Table& table, const QString& path);

// Reads a packet: the fields of its METADATA, then its rows. Tolerant of what other writers
// do (any attribute order, line breaks and indentation, raw control bytes in values, names in
// any case, any RowState, PARAMS ignored); refuses a DOCTYPE, entities other than the XML ones
// and character references, and packets past the limits. Throws PacketError saying why.
Table read(const QByteArray& bytes, const Limits& limits = {});
Table readFile(const QString& path, const Limits& limits = {});

// Value forms of the packet.
// r4: the value's exact decimal, plain, as short as reads back the same (200000.01 →
// "200000.01", 1e8 → "100000000"); the field's range stays single precision's.
QString formatR4(double v);
QString formatR8(double v);   // at most 16 significant digits
// r4 text back as written; false when the text is not a number in the single-precision range.
bool parseR4(QStringView text, double* out);

} // namespace datapacket
