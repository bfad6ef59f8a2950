/*
 * Reads and writes tables as XML data packets in Windows-1252, one element per row and one
 * attribute per value. Reading decodes the bytes, shields control characters from the XML parser,
 * collects the field definitions, fixes them at the first row or row section and parses each
 * attribute by its field's kind. Writing walks the same fields and escapes each value. Rows added
 * by field name pass through convert(), which applies the packet's limits before a value is
 * stored. Refused input surfaces as PacketError, and an invalid QVariant stands for null.
 */
#include "platform/datapacket/data_packet.h"

#include "platform/text/cp1252.h"
#include "platform/xmlsafe/xml_safe.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace datapacket {

namespace {

const char* kindName(FieldKind k)
{
    // Narrower than kindOf(): a field read as i2 or fixed is written back as i4 or r8.
    switch (k) {
    case FieldKind::I4: return "i4";
    case FieldKind::R4: return "r4";
    case FieldKind::R8: return "r8";
    case FieldKind::Date: return "date";
    case FieldKind::String: return "string";
    case FieldKind::Blob: return "bin.hex";
    }
    return "string";
}

FieldKind kindOf(QStringView type)
{
    const QString t = type.toString().toLower();
    // Wider and unsigned integers share the 32-bit kind; a value that does not fit is refused when
    // parsed, not here.
    if (t == u"i4" || t == u"i2" || t == u"i1" || t == u"ui4" || t == u"ui2" || t == u"ui1" || t == u"i8")
        return FieldKind::I4;
    if (t == u"r4")
        return FieldKind::R4;
    if (t == u"r8" || t == u"fixed" || t == u"fixedfmt")
        return FieldKind::R8;
    if (t == u"date")
        return FieldKind::Date;
    if (t == u"bin.hex")
        return FieldKind::Blob;
    // An unknown type is read as text, so it does not refuse the packet.
    return FieldKind::String;
}

QString shortestDouble(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString general(double v, int digits)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

bool parseDouble(QStringView text, double* out)
{
    const QByteArray s = text.trimmed().toLatin1();
    if (s.isEmpty())
        return false;
    const char* b = s.constData();
    const char* e = b + s.size();
    // from_chars accepts a minus but not a plus.
    if (*b == '+')
        ++b;
    double v = 0;
    const auto r = std::from_chars(b, e, v);
    // The whole text must be used up, so "12x" fails, and the finite test stops "inf" and "nan",
    // which from_chars accepts.
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// The packet writes four year digits: years 1 to 9999.
bool packetDate(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }

QDate parseDate(QStringView text)
{
    // the writer's own form, eight digits, without a format parsed per value
    if (text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        const auto number = [&](int from, int digits) {
            int v = 0;
            for (int i = from; i < from + digits; ++i)
                v = v * 10 + (text.at(i).unicode() - u'0');
            return v;
        };
        // Eight digits that form no date, such as 20240230, fall through to the general parsing
        // and come back invalid.
        const QDate d(number(0, 4), number(4, 2), number(6, 2));
        if (packetDate(d))
            return d;
    }
    const QString t = text.trimmed().toString();
    QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return packetDate(d) ? d : QDate();
}

// A single-precision value of the packet: finite once rounded to float (a text at the top of
// the range, as the writer prints FLT_MAX, still counts).
bool floatRange(double d)
{
    // NaN compares false and so is out of range too.
    return std::fabs(d) < 3.4028236e38;
}

QString dateText(const QDate& d)
{
    // Padding keeps the fixed eight-digit form that parseDate() takes first: 5 January 2024 is
    // 20240105.
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

PacketError badValue(const FieldDef& f, const QString& shown)
{
    return PacketError(QStringLiteral("Valor inválido \"%1\" para o campo %2").arg(shown.left(40), f.name));
}

// The escapes of the packet; every other byte goes out as it is.
void appendEscaped(QByteArray& out, const QByteArray& bytes)
{
    // Works on encoded bytes, so one byte is one character. Raw tabs and line breaks in an
    // attribute would reach an XML reader as spaces, hence their references.
    for (const char c : bytes) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#013;"; break;
        case '\n': out += "&#010;"; break;
        case '\t': out += "&#009;"; break;
        case '\\': out += "&#092;"; break;
        default: out += c; break;
        }
    }
}

QByteArray valueBytes(const FieldDef& f, const QVariant& v)
{
    // Expects a valid value already of the field's kind; write() leaves nulls out before calling.
    switch (f.kind) {
    case FieldKind::I4: return QByteArray::number(v.toInt());
    case FieldKind::R4: return formatR4(v.toDouble()).toLatin1();
    case FieldKind::R8: return formatR8(v.toDouble()).toLatin1();
    case FieldKind::Date: return dateText(v.toDate()).toLatin1();
    case FieldKind::String: return cp1252::encode(v.toString());
    // Blob bytes go out as they are and not as hex digits; parseValue() encodes the decoded text
    // to bytes again.
    case FieldKind::Blob: return v.toByteArray();
    }
    return {};
}

// Raw control characters inside attribute values (and references to the ones XML forbids)
// become private-use stand-ins the XML reader lets through; restore() puts them back. Outside
// markup they are dropped. Everything else is left for the reader to judge.
constexpr char16_t kStandIn = 0xE000;

// Tab, line feed and carriage return are the control characters XML allows.
bool forbiddenControl(uint c) { return c < 0x20 && c != 0x9 && c != 0xA && c != 0xD; }

QString protectControls(const QString& in)
{
    // nearly every packet has neither: it is left as it is
    const bool plain = std::none_of(in.cbegin(), in.cend(), [](QChar c) { return c.unicode() < 0x20; })
        && !in.contains(QLatin1String("&#"));
    if (plain)
        return in;
    QString out;
    out.reserve(in.size());
    enum { Text, Tag, Quoted } state = Text;
    QChar quote;
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in.at(i);
        switch (state) {
        case Text:
            if (c == u'<') {
                // A comment is copied whole, because a quote or angle bracket inside it would
                // upset the states. An unclosed one runs to the end of the input.
                if (QStringView(in).mid(i, 4) == u"<!--") {
                    const qsizetype end = in.indexOf(QLatin1String("-->"), i + 4);
                    const qsizetype stop = end < 0 ? n : end + 3;
                    out += QStringView(in).mid(i, stop - i);
                    i = stop - 1;
                    continue;
                }
                state = Tag;
                out += c;
            } else if (c.unicode() >= 0x20 || c == u'\t' || c == u'\r' || c == u'\n') {
                out += c;
            }
            break;
        case Tag:
            if (c == u'"' || c == u'\'') {
                state = Quoted;
                // Only the same quote character closes the value, so an apostrophe may stand
                // inside double quotes.
                quote = c;
            } else if (c == u'>') {
                state = Text;
            }
            out += c;
            break;
        case Quoted:
            if (c == quote) {
                state = Tag;
                out += c;
            } else if (c.unicode() < 0x20) {
                // Code 0x01 becomes U+E001. Raw tabs and line breaks are shifted as well, which
                // keeps the reader from turning them into spaces.
                out += QChar(char16_t(kStandIn + c.unicode()));
            } else if (c == u'&' && i + 2 < n && in.at(i + 1) == u'#') {
                const qsizetype semi = in.indexOf(u';', i + 2);
                bool ok = false;
                uint code = 0;
                // A semicolon farther off than twelve characters is not taken as the end of this
                // reference, which then stays as it is.
                if (semi > 0 && semi - i <= 12) {
                    const QStringView digits = QStringView(in).mid(i + 2, semi - i - 2);
                    if (!digits.isEmpty() && (digits.front() == u'x' || digits.front() == u'X'))
                        code = digits.mid(1).toUInt(&ok, 16);
                    else
                        code = digits.toUInt(&ok, 10);
                }
                // "&#1;" becomes U+E001, while "&#010;" stays for the reader to resolve.
                if (ok && forbiddenControl(code)) {
                    out += QChar(char16_t(kStandIn + code));
                    i = semi;
                } else {
                    out += c;
                }
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

QString restore(QStringView v)
{
    // Undoes the shift of protectControls(), U+E000 to U+E01F going back to 0x00 to 0x1F; field
    // names and values both need it after parsing.
    QString s = v.toString();
    for (QChar& c : s)
        if (c.unicode() >= kStandIn && c.unicode() < kStandIn + 0x20)
            c = QChar(char16_t(c.unicode() - kStandIn));
    return s;
}

QVariant parseValue(const FieldDef& f, const QString& text, int row)
{
    auto fail = [&] {
        return PacketError(QStringLiteral("Valor inválido \"%1\" no campo %2 da linha %3")
                               .arg(text.left(40), f.name)
                               .arg(row));
    };
    switch (f.kind) {
    case FieldKind::I4: {
        bool ok = false;
        // An empty number attribute is refused, where convert() takes blank text as null: in a
        // packet, a null number is an absent attribute.
        const int v = text.trimmed().toInt(&ok);
        if (!ok)
            throw fail();
        return v;
    }
    case FieldKind::R4: {
        double v = 0;
        if (!parseR4(text, &v))
            throw fail();
        return v;
    }
    case FieldKind::R8: {
        // Only what the writer can print back: %.16g of the largest doubles overflows.
        double v = 0, again = 0;
        // 1.7976931348623157e308 rounds to 1.797693134862316e+308 at 16 digits, which is past the
        // largest double and fails to read back.
        if (!parseDouble(text, &v) || !parseDouble(formatR8(v), &again))
            throw fail();
        return v;
    }
    case FieldKind::Date: {
        const QDate d = parseDate(text);
        if (!d.isValid())
            throw fail();
        return d;
    }
    case FieldKind::String:
        return text.isEmpty() ? QVariant() : QVariant(text);
    case FieldKind::Blob:
        return text.isEmpty() ? QVariant() : QVariant(cp1252::encode(text));
    }
    return {};
}

bool is(QStringView a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QStringView attr(const QXmlStreamAttributes& attrs, const char* name)
{
    // The result views into attrs, so the caller must keep the attributes alive while using it.
    for (const QXmlStreamAttribute& a : attrs)
        if (is(a.name(), name))
            return a.value();
    return {};
}

} // namespace

Table::Table(FieldList fields) : fields_(std::move(fields))
{
    for (int i = 0; i < fields_.size(); ++i) {
        const QString key = fields_.at(i).name.toUpper();
        // On a duplicate name the first column wins; the later one keeps its place in the rows but
        // cannot be found by name.
        if (!byName_.contains(key))
            byName_.insert(key, i);
    }
}

int Table::indexOf(QStringView name) const
{
    return byName_.value(name.toString().toUpper(), -1);
}

void Table::append(const QList<std::pair<QString, QVariant>>& values)
{
    // The row is built aside and added after the last check, so a refused value leaves the table
    // as it was.
    QList<QVariant> row(fields_.size());
    for (const auto& [name, value] : values) {
        const int i = indexOf(name);
        if (i < 0)
            throw PacketError(QStringLiteral("O campo %1 não existe na tabela").arg(name));
        row[i] = convert(fields_.at(i), value);
    }
    // Runs after conversion because blank text may have become null on the way.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).required && !row.at(i).isValid())
            throw PacketError(QStringLiteral("O campo %1 precisa ter um valor").arg(fields_.at(i).name));
    rows_ << std::move(row);
}

QVariant Table::value(int row, QStringView name) const
{
    const int i = indexOf(name);
    // An unknown field, a row out of range and a null all give the same invalid QVariant.
    if (i < 0 || row < 0 || row >= rows_.size())
        return {};
    return rows_.at(row).at(i);
}

QString Table::text(int row, QStringView name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return {};
    const QVariant v = value(row, name);
    if (!v.isValid())
        return {};
    switch (fields_.at(i).kind) {
    case FieldKind::I4: return QString::number(v.toInt());
    case FieldKind::R4: return formatR4(v.toDouble());
    // Shortest exact form, unlike the 16 digits of the packet: 0.1 + 0.2 reads
    // "0.30000000000000004" here and "0.3" from formatR8().
    case FieldKind::R8: return shortestDouble(v.toDouble());
    case FieldKind::Date: return dateText(v.toDate());
    case FieldKind::String: return v.toString();
    case FieldKind::Blob: return cp1252::decode(v.toByteArray());
    }
    return {};
}

QVariant convert(const FieldDef& f, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    const bool isText = type == QMetaType::QString || type == QMetaType::QByteArray;
    switch (f.kind) {
    case FieldKind::I4: {
        if (isText) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return {};
            bool ok = false;
            const int v = t.toInt(&ok);
            if (!ok)
                throw badValue(f, t);
            return v;
        }
        if (type == QMetaType::Double || type == QMetaType::Float) {
            const double d = value.toDouble();
            // The range is tested before the cast, because casting a double outside int is
            // undefined. 3.0 is taken as 3 and 3.5 is refused.
            if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min()
                || d > std::numeric_limits<int>::max())
                throw badValue(f, value.toString());
            return int(d);
        }
        bool ok = false;
        // Reading 64 bits first lets a value such as 3000000000 be seen whole and refused.
        const qlonglong n = value.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw badValue(f, value.toString());
        return int(n);
    }
    case FieldKind::R4:
    case FieldKind::R8: {
        double d = 0;
        if (isText) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return {};
            // A decimal comma is accepted: "1,5" is 1.5. Grouped text such as "1.234,5" turns into
            // "1.234.5" and is refused.
            if (!parseDouble(QString(t).replace(u',', u'.'), &d))
                throw badValue(f, t);
        } else {
            bool ok = false;
            d = value.toDouble(&ok);
            if (!ok || !std::isfinite(d))
                throw badValue(f, value.toString());
        }
        double again = 0;
        // R4 has to fit the range of single precision, R8 has to survive the 16-digit text;
        // parseValue() makes the same tests.
        if (f.kind == FieldKind::R4 ? !floatRange(d) : !parseDouble(formatR8(d), &again))
            throw badValue(f, value.toString());
        return d;
    }
    case FieldKind::Date: {
        QDate d;
        if (type == QMetaType::QDate)
            d = value.toDate();
        else if (type == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else if (isText)
            d = parseDate(value.toString());
        // d stays invalid for types other than dates and text, so a number is refused here. Blank
        // text is null, but other unreadable text is an error.
        if (!packetDate(d)) {
            if (isText && value.toString().trimmed().isEmpty())
                return {};
            throw badValue(f, value.toString());
        }
        return d;
    }
    case FieldKind::String: {
        QString s = type == QMetaType::QByteArray ? cp1252::decode(value.toByteArray()) : value.toString();
        // Longer text is cut without an error; a width of 0 or less sets no limit.
        if (f.width > 0 && s.size() > f.width)
            s.truncate(f.width);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldKind::Blob: {
        const QByteArray b = type == QMetaType::QByteArray ? value.toByteArray() : cp1252::encode(value.toString());
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return {};
}

QString formatR4(double v)
{
    // the fewest digits that read back as this double, written out plain: money keeps every
    // place (single precision would lose cents above 131 072), a peer reads it as any decimal
    if (v == 0)
        return QStringLiteral("0"); // no "-0"
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const QByteArray sci(buf, int(r.ptr - buf)); // "-d.ddde+XX"
    const qsizetype e = sci.indexOf('e');
    const bool negative = sci.startsWith('-');
    // 1234.5 prints as 1.2345e+03, giving the digits 12345 and, on the next line, a point position
    // of 4.
    const QByteArray digits = sci.mid(negative ? 1 : 0, e - (negative ? 1 : 0)).replace(".", "");
    const int point = sci.mid(e + 1).toInt() + 1; // digits before the decimal point
    QByteArray out = negative ? "-" : "";
    // 0.005 has digits 5 and point -2, so two zeros go in front; 1500 has digits 15 and point 4,
    // so two zeros follow; 1234.5 splits after its fourth digit.
    if (point <= 0)
        out += "0." + QByteArray(-point, '0') + digits;
    else if (point >= digits.size())
        out += digits + QByteArray(point - digits.size(), '0');
    else
        out += digits.left(point) + '.' + digits.mid(point);
    return QString::fromLatin1(out);
}

QString formatR8(double v)
{
    // Sixteen digits can lose the last one of a double, so a value written and read back may
    // differ slightly from the one stored.
    return general(v, 16);
}

bool parseR4(QStringView text, double* out)
{
    double d = 0;
    if (!parseDouble(text, &d) || !floatRange(d))
        return false;
    *out = d;
    return true;
}

QByteArray write(const Table& table)
{
    const FieldList& fields = table.fields();
    QByteArray out("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const FieldDef& f : fields) {
        out += "<FIELD attrname=\"";
        appendEscaped(out, cp1252::encode(f.name));
        out += "\" fieldtype=\"";
        out += kindName(f.kind);
        out += '"';
        if (f.required)
            out += " required=\"true\"";
        if (f.kind == FieldKind::String)
            out += " WIDTH=\"" + QByteArray::number(f.width) + '"';
        else if (f.kind == FieldKind::Blob)
            out += " SUBTYPE=\"Binary\"";
        out += "/>";
    }
    out += "</FIELDS>";
    if (table.rowCount() == 0) {
        out += "<PARAMS/>";
    } else {
        out += "<PARAMS CHANGE_LOG=\"";
        for (int r = 0; r < table.rowCount(); ++r) {
            if (r)
                out += ' ';
            // Numbers rows from 1, so two rows give "1 0 4 2 0 4".
            out += QByteArray::number(r + 1) + " 0 4";
        }
        out += "\"/>";
    }
    out += "</METADATA><ROWDATA>";
    for (int r = 0; r < table.rowCount(); ++r) {
        out += "<ROW RowState=\"4\"";
        const QList<QVariant>& row = table.row(r);
        for (int i = 0; i < fields.size(); ++i) {
            // A null is left out, and read() then finds no attribute and leaves the cell invalid.
            if (!row.at(i).isValid())
                continue;
            out += ' ';
            out += cp1252::encode(fields.at(i).name);
            out += "=\"";
            appendEscaped(out, valueBytes(fields.at(i), row.at(i)));
            out += '"';
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

void writeFile(const Table& table, const QString& path)
{
    const QByteArray bytes = write(table);
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw PacketError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString()));
}

Table read(const QByteArray& bytes, const Limits& limits)
{
    if (bytes.size() > limits.maxBytes)
        throw PacketError(xmlsafe::tooLargeMessage(bytes.size(), limits.maxBytes));
    // The packet is single-byte Windows-1252 whatever its declaration says.
    const QString text = protectControls(cp1252::decode(bytes));
    xmlsafe::Limits xl;
    xl.maxBytes = limits.maxBytes;
    xl.maxDepth = 16;
    // The allowance covers elements that are not rows, so the field list does not use up the row
    // limit.
    xl.maxElements = limits.maxRows + 100000;
    try {
        xmlsafe::Reader r(text, xl);
        FieldList fields;
        Table table;
        // haveFields marks the point where the column list is fixed; rows are sized by it, so a
        // field declared later is ignored.
        bool rootSeen = false, haveFields = false;
        qint64 rows = 0;
        while (!r.atEnd()) {
            if (r.next() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = r.xml().name();
            if (!rootSeen) {
                if (!is(name, "DATAPACKET"))
                    throw PacketError(QStringLiteral("O arquivo não é um pacote de dados (raiz %1)").arg(name));
                rootSeen = true;
                continue;
            }
            if (is(name, "FIELD")) {
                if (haveFields)
                    continue;
                const QXmlStreamAttributes a = r.xml().attributes();
                FieldDef f;
                f.name = restore(attr(a, "attrname"));
                if (f.name.isEmpty())
                    f.name = restore(attr(a, "fieldname"));
                f.kind = kindOf(attr(a, "fieldtype"));
                // A missing width reads as 0, which convert() takes as no limit.
                f.width = attr(a, "WIDTH").toInt();
                f.required = is(attr(a, "required"), "true");
                fields << f;
            } else if (is(name, "ROW")) {
                if (!haveFields) {
                    table = Table(fields);
                    haveFields = true;
                }
                // Counted before parsing; the same number names the row in errors, starting at 1.
                if (++rows > limits.maxRows)
                    throw PacketError(QStringLiteral("O pacote tem mais de %1 linhas").arg(limits.maxRows));
                QList<QVariant> row(table.fields().size());
                for (const QXmlStreamAttribute& a : r.xml().attributes()) {
                    if (is(a.name(), "RowState"))
                        continue;
                    const int i = table.indexOf(a.name());
                    // Attributes without a matching field are dropped, so extra ones do not refuse
                    // the packet.
                    if (i < 0)
                        continue;
                    row[i] = parseValue(table.fields().at(i), restore(a.value()), int(rows));
                }
                table.appendConverted(std::move(row));
            } else if (is(name, "ROWDATA")) {
                if (!haveFields) {
                    table = Table(fields);
                    haveFields = true;
                }
            }
        }
        if (!rootSeen)
            throw PacketError(QStringLiteral("O arquivo não é um pacote de dados"));
        // A packet without rows or a row section still gives a table with its fields.
        if (!haveFields)
            table = Table(fields);
        return table;
    } catch (const xmlsafe::XmlRefused& e) {
        // Callers get one error type whether the XML or a value was refused.
        throw PacketError(e.message());
    }
}

Table readFile(const QString& path, const Limits& limits)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw PacketError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString()));
    // Refuses by size before the file is loaded; read() repeats the test on the bytes it receives.
    if (f.size() > limits.maxBytes)
        throw PacketError(xmlsafe::tooLargeMessage(f.size(), limits.maxBytes));
    return read(f.readAll(), limits);
}

} // namespace datapacket
