/*
 * Turns an .xlsx package into a SheetGrid holding the cell text of its first worksheet. The
 * reading follows the package's own links: the root relationships name the workbook part, the
 * workbook gives sheet ids in tab order, and its relationships map those ids to parts. Shared
 * strings and styles are loaded before the worksheet, because each cell is turned into its final
 * text as soon as it is parsed. One Package serves the whole read and carries the running total of
 * unpacked bytes. The parsers advance through step(), and problems in the data leave as a
 * SheetError that names the path.
 */
#include "platform/sheet/xlsx_reader.h"

#include "platform/sheet/cell_text.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/workbook_reader.h"

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <unordered_map>
#include <vector>
#include <zip.h>

namespace sheet::detail {
namespace {

using Kind = SheetError::Kind;
using cell_text::FormatKind;

// Both limits are counts that match 1-based numbers: column XFD is 16384 and the last row is
// 1048576. The 0-based indexes used in the grid stay below them.
constexpr int kSheetColumns = 16384;
constexpr int kSheetRows = 1048576;
// Deflate never shrinks data more than about 1032 to 1: an entry claiming more is forged.
constexpr zip_uint64_t kMaxRatio = 1100;

// The zip package; every part is checked against its declared sizes before it is inflated,
// and the parts read together stay under kMaxUnpackedBytes.
class Package {
public:
    // If this throws, the destructor does not run, which is harmless because zip_ is still null
    // and there is no archive to release.
    explicit Package(const QString& path)
        : path_(path)
    {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!zip_) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            // The message belongs to ze, so it is copied into a QString before zip_error_fini()
            // releases it.
            const QString why = QString::fromUtf8(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            throw SheetError(err == ZIP_ER_OPEN || err == ZIP_ER_NOENT ? Kind::CannotOpen
                                                                       : Kind::Damaged,
                             path, why);
        }
    }
    // Discard closes the archive without writing anything back. Since the destructor owns the
    // handle, copying is deleted: a second copy would release it twice.
    ~Package() { zip_discard(zip_); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool has(const QString& name) const { return locate(name) >= 0; }

    // Returns the whole unpacked part or throws; there is no partial result. The declared sizes
    // are checked first because the buffer is allocated from st.size in one go.
    QByteArray read(const QString& name)
    {
        const zip_int64_t index = locate(name);
        if (index < 0)
            fail(Kind::Damaged, QStringLiteral("parte ausente: ") + name);
        zip_stat_t st;
        zip_stat_init(&st);
        // Both sizes must be known, since the budget, ratio and stored-entry checks below all rest
        // on them.
        if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0
            || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            fail(Kind::Damaged, name);
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            fail(Kind::Protected, name);
        // Compares with what is left of the budget instead of adding to unpacked_, so a huge
        // declared size cannot overflow the sum. The subtraction cannot wrap either, because
        // unpacked_ grows only after this check has passed.
        if (st.size > zip_uint64_t(kMaxUnpackedBytes) - unpacked_)
            fail(Kind::TooLarge, name);
        // The zero test comes first to keep the division defined. The division is integral: 10
        // packed bytes may claim up to 11009 (1100), while 11010 gives 1101 and fails.
        if (st.size > 0 && (st.comp_size == 0 || st.size / st.comp_size > kMaxRatio))
            fail(Kind::Damaged, QStringLiteral("tamanho declarado inverossímil: ") + name);
        // A stored entry is not compressed, so its two sizes have to be equal.
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE
            && st.size != st.comp_size)
            fail(Kind::Damaged, name);
        // Charged per read and never given back, so reading the same part twice counts twice.
        unpacked_ += st.size;

        zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!file)
            fail(Kind::Damaged, QString::fromUtf8(zip_strerror(zip_)));
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_uint64_t got = 0;
        // zip_fread() may return less than was asked for, so the loop goes on until the declared
        // size is reached. An error or early end leaves got short, which the check after the loop
        // catches.
        while (got < st.size) {
            const zip_int64_t n = zip_fread(file, data.data() + got, st.size - got);
            if (n <= 0)
                break;
            got += zip_uint64_t(n);
        }
        // Reading past the declared end must give nothing; it is also where the CRC is checked.
        char extra;
        const bool clean = got == st.size && zip_fread(file, &extra, 1) == 0;
        // Closed before the result is judged, so the handle is released on the failing path too.
        const bool closed = zip_fclose(file) == 0;
        if (!clean || !closed)
            fail(Kind::Damaged, name);
        return data;
    }

    // Being noreturn, it lets callers use the checked value straight after the test without an
    // else branch.
    [[noreturn]] void fail(Kind kind, const QString& detail) const
    {
        throw SheetError(kind, path_, detail);
    }

private:
    // Gives the entry's index, or a negative number when there is none. Case is ignored, so a part
    // is found even if a relationship spells its name with other capitals.
    zip_int64_t locate(const QString& name) const
    {
        return zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    QString path_;
    zip_t* zip_ = nullptr;
    zip_uint64_t unpacked_ = 0;
};

// One token; a DTD (entities) or a syntax error ends the read.
QXmlStreamReader::TokenType step(QXmlStreamReader& x, const Package& pkg)
{
    // A document that is cut short also comes back as Invalid, so loops that wait for EndDocument
    // cannot spin on truncated data.
    const auto t = x.readNext();
    if (t == QXmlStreamReader::DTD)
        pkg.fail(Kind::Damaged, QStringLiteral("DTD"));
    if (t == QXmlStreamReader::Invalid)
        pkg.fail(Kind::Damaged, x.errorString());
    return t;
}

// "_x000D_" and its kin stand for characters XML cannot carry.
QString unescape(QString s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The escape is seven characters long, from i to i + 6, hence the bound. Skipping six here
        // plus the loop's own increment means the result is not scanned again: "_x005F_x000D_"
        // becomes the literal text "_x000D_", because _x005F_ yields the underscore and the rest
        // is copied as it stands.
        if (s[i] == u'_' && i + 6 < n && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(s).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The text of an <si> or <is>: its <t>, or the <t> of each run; phonetic runs are not text.
QString richText(QXmlStreamReader& x, const Package& pkg)
{
    // Expects the reader to stand on the start tag and leaves it on the matching end tag. depth
    // counts open <r> elements; <t> and skipped elements consume their own end tags, so an end tag
    // at depth 0 is that of the <si> or <is>. Unescaping waits until the runs are joined.
    QString text;
    int depth = 0;
    for (;;) {
        const auto t = step(x, pkg);
        if (t == QXmlStreamReader::StartElement) {
            const QStringView name = x.name();
            if (name == u"t")
                text += x.readElementText();
            else if (name == u"r")
                ++depth;
            else
                x.skipCurrentElement();
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == 0)
                return unescape(text);
            --depth;
        } else if (t == QXmlStreamReader::EndDocument) {
            pkg.fail(Kind::Damaged, QStringLiteral("texto incompleto"));
        }
    }
}

struct Relationship {
    QString type, target;
};

// Keyed by Id; if an Id is repeated, the later entry replaces the earlier. External targets are
// left out, so looking up their id finds nothing.
std::unordered_map<QString, Relationship> parseRelationships(const QByteArray& data,
                                                             const Package& pkg)
{
    std::unordered_map<QString, Relationship> rels;
    QXmlStreamReader x(data);
    while (step(x, pkg) != QXmlStreamReader::EndDocument) {
        if (x.isStartElement() && x.name() == u"Relationship") {
            const auto a = x.attributes();
            if (a.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0)
                continue;   // never leave the package
            rels[a.value(QLatin1String("Id")).toString()] = {a.value(QLatin1String("Type")).toString(),
                                               a.value(QLatin1String("Target")).toString()};
        }
    }
    return rels;
}

// A relationship target as a part name; empty when it would leave the package.
QString resolve(const QString& sourcePart, const QString& target)
{
    // Decoding comes before the checks, so an encoded "%2e%2e" is handled as "..". A colon is
    // refused because it marks a scheme or a drive, not a part name.
    QString t = QUrl::fromPercentEncoding(target.toUtf8());
    t.replace(u'\\', u'/');
    if (t.isEmpty() || t.contains(u':'))
        return {};
    // Relative targets start from the folder of the source part: "worksheets/sheet1.xml" from
    // "xl/workbook.xml" gives "xl/worksheets/sheet1.xml". A leading slash starts at the package
    // root, and so does an empty source, since lastIndexOf() returns -1 and left(0) is empty.
    const QString dir = sourcePart.left(sourcePart.lastIndexOf(u'/') + 1);
    const QString joined = t.startsWith(u'/') ? t.mid(1) : dir + t;
    QStringList parts;
    for (const QString& seg : joined.split(u'/')) {
        if (seg.isEmpty() || seg == u".")
            continue;
        // Each ".." removes one folder. From "xl/", "../a.xml" gives "a.xml", but "../../a.xml"
        // finds the list empty and is rejected.
        if (seg == u"..") {
            if (parts.isEmpty())
                return {};
            parts.removeLast();
        } else {
            parts.append(seg);
        }
    }
    return parts.join(u'/');
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
QString relationshipsOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
           + QStringLiteral(".rels");
}

// Compares only the end of the type, because the transitional and strict forms of the format use
// different prefixes for it. The pointer refers into rels, so the map must outlive it. The map is
// unordered: with several matches, which one is returned is not defined.
const Relationship* findType(const std::unordered_map<QString, Relationship>& rels,
                             QStringView suffix)
{
    for (const auto& [id, rel] : rels)
        if (rel.type.endsWith(suffix))
            return &rel;
    return nullptr;
}

struct WorkbookInfo {
    bool date1904 = false;
    QStringList sheetIds;   // relationship ids in tab order
};

// Collects the sheet ids in document order, which is what readXlsx() relies on to pick the first
// tab.
WorkbookInfo parseWorkbook(const QByteArray& data, const Package& pkg)
{
    WorkbookInfo info;
    QXmlStreamReader x(data);
    while (step(x, pkg) != QXmlStreamReader::EndDocument) {
        if (!x.isStartElement())
            continue;
        if (x.name() == u"workbookPr") {
            const QStringView v = x.attributes().value(QLatin1String("date1904"));
            info.date1904 = v == u"1" || v == u"true";
        } else if (x.name() == u"sheet") {
            // A <sheet> also has a plain sheetId, and the link to its part is the id attribute in
            // the relationships namespace. Requiring a namespace keeps an unqualified id out.
            for (const auto& a : x.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    info.sheetIds.append(a.value().toString());
        }
    }
    return info;
}

// Cells refer to strings by position, so every <si> adds an entry, even an empty one; dropping one
// would shift all later indexes.
std::vector<QString> parseSharedStrings(const QByteArray& data, const Package& pkg)
{
    std::vector<QString> strings;
    QXmlStreamReader x(data);
    while (step(x, pkg) != QXmlStreamReader::EndDocument) {
        if (!x.isStartElement())
            continue;
        if (x.name() == u"sst") {
            const uint count = x.attributes().value(QLatin1String("uniqueCount")).toUInt();
            // The declared count is a hint for the allocation, not a limit. The cap of 1048576
            // keeps a false count from reserving huge memory, and the vector still grows past it
            // if needed.
            strings.reserve(std::min<uint>(count, 1u << 20));
        } else if (x.name() == u"si") {
            strings.push_back(richText(x, pkg));
        }
    }
    return strings;
}

// What each cell format index shows.
std::vector<FormatKind> parseStyles(const QByteArray& data, const Package& pkg)
{
    std::unordered_map<int, FormatKind> custom;
    std::vector<int> formatIds;
    // The flags tell apart elements that share a name: <xf> also occurs under cellStyleXfs and
    // <numFmt> under dxfs, and counting those would shift or overwrite the entries cells refer to.
    bool inFormats = false, inCellFormats = false;
    QXmlStreamReader x(data);
    while (step(x, pkg) != QXmlStreamReader::EndDocument) {
        if (x.isStartElement()) {
            const QStringView name = x.name();
            if (name == u"numFmts") {
                inFormats = true;
            } else if (name == u"cellXfs") {
                inCellFormats = true;
            } else if (name == u"numFmt" && inFormats) {
                const auto a = x.attributes();
                custom[a.value(QLatin1String("numFmtId")).toInt()] =
                    cell_text::classifyFormat(a.value(QLatin1String("formatCode")));
            } else if (name == u"xf" && inCellFormats) {
                formatIds.push_back(x.attributes().value(QLatin1String("numFmtId")).toInt());
            }
        } else if (x.isEndElement()) {
            if (x.name() == u"numFmts")
                inFormats = false;
            else if (x.name() == u"cellXfs")
                inCellFormats = false;
        }
    }
    std::vector<FormatKind> kinds;
    kinds.reserve(formatIds.size());
    // Resolved after the whole part is read, so the order of the sections does not matter. A
    // format defined in the file wins over the built-in one with the same id.
    for (int id : formatIds) {
        const auto it = custom.find(id);
        kinds.push_back(it != custom.end() ? it->second : cell_text::builtinFormat(id));
    }
    return kinds;
}

// "B3" -> row 2, column 1.
bool parseReference(QStringView ref, int* row, int* column)
{
    // Letters are base-26 digits running from 1 to 26, not from 0: "AB12" gives 1 * 26 + 2 = 28,
    // so column 27 and row 11. At most three letters are taken; a fourth stays in the number part
    // and makes toInt() fail. The outputs are written only on success.
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && i < 3 && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || r > kSheetRows || col > kSheetColumns)
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

// Holds references, so both vectors must live until parseWorksheet() returns; readXlsx() keeps
// them as locals.
struct Context {
    const std::vector<QString>& strings;
    const std::vector<FormatKind>& kinds;
    bool date1904;
};

// A number already written the way cell_text::number() would write it, but for the decimal
// point: at most 15 significant digits, no exponent, no leading or trailing zeros, not "-0".
// Most cells of an import (codes, quantities, prices) take this path and skip the double.
bool canonicalNumber(QStringView v, QString* out)
{
    const qsizetype n = v.size();
    // 17 characters are enough for 15 digits, a minus sign and a decimal point. *out is written
    // only when the result is true; otherwise the caller goes on to the double.
    if (n == 0 || n > 17)
        return false;
    qsizetype i = v[0] == u'-' ? 1 : 0;
    const qsizetype intStart = i;
    while (i < n && v[i] >= u'0' && v[i] <= u'9')
        ++i;
    const qsizetype intDigits = i - intStart;
    // Rejects "007" but lets "0" and "0.5" through.
    if (intDigits == 0 || (intDigits > 1 && v[intStart] == u'0'))
        return false;
    qsizetype point = -1;
    if (i < n) {
        if (v[i] != u'.' || i + 1 == n)
            return false;
        point = i++;
        while (i < n && v[i] >= u'0' && v[i] <= u'9')
            ++i;
        // "1.50" is refused here and takes the slower path. Trailing zeros of an integer such as
        // "100" are kept, as they carry value.
        if (i < n || v[n - 1] == u'0')
            return false;
    }
    // Significant digits: all but the leading zeros.
    qsizetype first = intStart;
    while (first < n && (v[first] == u'0' || v[first] == u'.'))
        ++first;
    if (first == n)
        return intStart == 0 && point < 0 && (*out = v.toString(), true);   // "0"
    // The point counts only if it lies after the first significant digit. "12.5" gives 4 - 0 - 1 =
    // 3; in "0.012" the point was already skipped with the zeros, so it is 5 - 3 = 2.
    const qsizetype significant = n - first - (point > first ? 1 : 0);
    if (significant > 15)
        return false;
    *out = v.toString();
    if (point >= 0)
        (*out)[point] = u',';
    return true;
}

QString cellText(QStringView type, int style, QStringView value, const QString& inlineText,
                 const Context& cx, const Package& pkg)
{
    // A style outside the table, or a workbook with no styles part, falls back to a plain number.
    const FormatKind kind = style >= 0 && size_t(style) < cx.kinds.size() ? cx.kinds[size_t(style)]
                                                                          : FormatKind::Number;
    // Has to come before the empty test: inline text sits in <is>, so such a cell normally has no
    // <v>.
    if (type == u"inlineStr")
        return inlineText;
    if (value.isEmpty())
        return {};
    if (type == u"s") {
        bool ok = false;
        const int i = value.trimmed().toInt(&ok);
        if (!ok || i < 0 || size_t(i) >= cx.strings.size())
            pkg.fail(Kind::Damaged, QStringLiteral("texto compartilhado inexistente"));
        return cx.strings[size_t(i)];
    }
    if (type == u"str" || type == u"e")
        return unescape(value.toString());
    if (type == u"b")
        return value == u"1" || value == u"true" ? QStringLiteral("1") : QStringLiteral("0");
    // An ISO date in a cell without a date format would carry the Number kind, so Date is used for
    // it instead.
    if (type == u"d")
        return cell_text::isoDate(value, kind == FormatKind::Number ? FormatKind::Date : kind);
    QString text;
    if (kind == FormatKind::Number && canonicalNumber(value, &text))
        return text;
    // What remains is numeric: a missing type or one not handled above. Text that does not parse
    // as a number is returned unchanged.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    return kind == FormatKind::Number ? cell_text::number(number)
                                      : cell_text::serial(number, kind, cx.date1904);
}

// The text of a <v>, appended to *out; nothing but text may be inside.
void readValue(QXmlStreamReader& x, const Package& pkg, QString* out)
{
    // Appends because the reader may deliver one value in several pieces. Comments fall through
    // and are ignored, while a nested element is an error.
    for (;;) {
        const auto t = step(x, pkg);
        if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference)
            out->append(x.text());
        else if (t == QXmlStreamReader::EndElement)
            return;
        else if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndDocument)
            pkg.fail(Kind::Damaged, QStringLiteral("valor inválido"));
    }
}

SheetGrid parseWorksheet(const QByteArray& data, const Context& cx, const Package& pkg)
{
    SheetGrid grid;
    QString value;
    QXmlStreamReader x(data);
    bool inData = false;
    // The position of the last cell read, 0-based, with -1 meaning none yet. Cells and rows
    // without an r attribute continue from it: after "B3" (row 2, column 1), a bare <c> is C3.
    int row = -1, column = -1;
    while (step(x, pkg) != QXmlStreamReader::EndDocument) {
        if (x.isEndElement() && x.name() == u"sheetData") {
            inData = false;
            continue;
        }
        if (!x.isStartElement())
            continue;
        const QStringView name = x.name();
        if (name == u"sheetData") {
            inData = true;
        } else if (inData && name == u"row") {
            const QStringView r = x.attributes().value(QLatin1String("r"));
            if (r.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                const int n = r.toInt(&ok);
                if (!ok || n < 1 || n > kSheetRows)
                    pkg.fail(Kind::Damaged, QStringLiteral("linha inválida"));
                row = n - 1;
            }
            column = -1;
        } else if (inData && name == u"c") {
            QStringView ref, type;
            // A cell without an s attribute uses entry 0 of the style table.
            int style = 0;
            // ref and type are views into these attributes, and type is still needed after the
            // child elements have been read. The named copy keeps the text alive while the reader
            // moves on.
            const QXmlStreamAttributes attrs = x.attributes();
            for (const auto& a : attrs) {
                if (a.name() == u"r")
                    ref = a.value();
                else if (a.name() == u"t")
                    type = a.value();
                else if (a.name() == u"s")
                    style = a.value().toInt();
            }
            int cellRow = std::max(row, 0), cellColumn = column + 1;
            if (!ref.isEmpty() && !parseReference(ref, &cellRow, &cellColumn))
                pkg.fail(Kind::Damaged, QStringLiteral("referência inválida"));
            // Needed for positions that were counted on; parseReference() has already bounded
            // explicit ones.
            if (cellColumn >= kSheetColumns)
                pkg.fail(Kind::Damaged, QStringLiteral("coluna inválida"));
            row = cellRow;
            column = cellColumn;

            value.truncate(0);   // one buffer for all cells: no allocation per value
            QString inlineText;
            for (;;) {
                const auto t = step(x, pkg);
                if (t == QXmlStreamReader::StartElement) {
                    if (x.name() == u"v")
                        readValue(x, pkg, &value);
                    else if (x.name() == u"is")
                        inlineText = richText(x, pkg);
                    else
                        x.skipCurrentElement();   // <f>: the cached <v> is what counts
                } else if (t == QXmlStreamReader::EndElement) {
                    // <v>, <is> and skipped children consume their own end tags, so this one
                    // closes the cell.
                    break;
                } else if (t == QXmlStreamReader::EndDocument) {
                    pkg.fail(Kind::Damaged, QStringLiteral("célula incompleta"));
                }
            }
            const QString text = cellText(type, style, value, inlineText, cx, pkg);
            // Blank cells, including those that carry only formatting, are not stored. The row
            // limit is therefore tested here: an empty formatted row far down does not make the
            // sheet too large.
            if (!text.isEmpty()) {
                if (cellRow >= kMaxRows)
                    pkg.fail(Kind::TooLarge, QStringLiteral("linhas"));
                grid.set(cellRow, cellColumn, text, type == u"b");
            }
        }
    }
    return grid;
}

} // namespace

SheetGrid readXlsx(const QString& path)
{
    Package pkg(path);

    QString workbookPart;
    // The conventional workbook name is tried only if the root relationships are absent. If they
    // exist but name no usable workbook, the result is NotWorkbook.
    if (pkg.has(QStringLiteral("_rels/.rels"))) {
        const auto rels = parseRelationships(pkg.read(QStringLiteral("_rels/.rels")), pkg);
        if (const Relationship* doc = findType(rels, u"/officeDocument"))
            workbookPart = resolve(QString(), doc->target);
    } else if (pkg.has(QStringLiteral("xl/workbook.xml"))) {
        workbookPart = QStringLiteral("xl/workbook.xml");
    }
    if (workbookPart.isEmpty() || !pkg.has(workbookPart))
        throw SheetError(Kind::NotWorkbook, path);

    const WorkbookInfo info = parseWorkbook(pkg.read(workbookPart), pkg);
    const QString relsPart = relationshipsOf(workbookPart);
    if (!pkg.has(relsPart))
        throw SheetError(Kind::Damaged, path, relsPart);
    const auto rels = parseRelationships(pkg.read(relsPart), pkg);

    // The first worksheet in tab order; chart and macro sheets do not count.
    QString sheetPart;
    // Ids with no entry, which includes external links, are passed over like chart sheets. Once a
    // worksheet is found the search stops, and a target that cannot be resolved is an error
    // instead of a reason to try the next tab.
    for (const QString& id : info.sheetIds) {
        const auto it = rels.find(id);
        if (it != rels.end() && it->second.type.endsWith(u"/worksheet")) {
            sheetPart = resolve(workbookPart, it->second.target);
            if (sheetPart.isEmpty())
                throw SheetError(Kind::Damaged, path, it->second.target);
            break;
        }
    }
    if (sheetPart.isEmpty())
        throw SheetError(Kind::Damaged, path, QStringLiteral("nenhuma planilha"));

    std::vector<QString> strings;
    // A workbook may have no shared strings. The table then stays empty, and a cell that refers to
    // one fails in cellText().
    if (const Relationship* r = findType(rels, u"/sharedStrings")) {
        const QString part = resolve(workbookPart, r->target);
        if (part.isEmpty())
            throw SheetError(Kind::Damaged, path, r->target);
        strings = parseSharedStrings(pkg.read(part), pkg);
    }
    std::vector<FormatKind> kinds;
    if (const Relationship* r = findType(rels, u"/styles")) {
        const QString part = resolve(workbookPart, r->target);
        if (part.isEmpty())
            throw SheetError(Kind::Damaged, path, r->target);
        kinds = parseStyles(pkg.read(part), pkg);
    }
    return parseWorksheet(pkg.read(sheetPart), Context{strings, kinds, info.date1904}, pkg);
}

} // namespace sheet::detail
