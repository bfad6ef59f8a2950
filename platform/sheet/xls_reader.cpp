/*
 * Reads the first worksheet of a binary workbook into a grid of texts. The file is opened as a
 * compound file, its workbook stream is extracted, and that stream is walked as a sequence of
 * typed records. The global records come first, because cells refer by index to the shared
 * strings, formats and date system collected there. Strings that spill over into CONTINUE records
 * are read through a cursor that joins the pieces. Malformed structures end in a SheetError, so a
 * partly filled grid is never returned.
 */
#include "platform/sheet/xls_reader.h"

#include "platform/sheet/biff_scan.h"
#include "platform/sheet/cell_text.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace sheet::detail {
namespace {

using Kind = SheetError::Kind;
using cell_text::FormatKind;

constexpr int kBiffColumns = 256;

// The record types acted on here; the walks step over any other type by its length.
enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// No bounds check: callers test the record's size before reading a field.
quint16 biffU16(QByteArrayView d, qsizetype at)
{
    return quint16(uchar(d[at]) | uchar(d[at + 1]) << 8);
}
quint32 biffU32(QByteArrayView d, qsizetype at)
{
    return quint32(biffU16(d, at)) | quint32(biffU16(d, at + 2)) << 16;
}
double biffF64(QByteArrayView d, qsizetype at)
{
    // The bits are assembled from bytes and then copied, so neither the alignment of the data nor
    // the byte order of the machine matters.
    const quint64 bits = quint64(biffU32(d, at)) | quint64(biffU32(d, at + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// An RK number: a double's upper 30 bits or a 30-bit integer, optionally divided by 100.
double rkValue(quint32 rk)
{
    double v;
    if (rk & 0x02) {
        // The signed shift drops the two flag bits and keeps the sign. For 12345 with both flags
        // set, rk is 49383; the shift gives 12345 and the division below 123.45.
        v = double(qint32(rk) >> 2);
    } else {
        // The flag bits are cleared and the rest becomes the top of the double, whose lower 34
        // bits are zero.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

// One record as a view into the stream, so it holds no bytes of its own. With no CONTINUE after
// it, end and next are equal.
struct BiffRecord {
    quint16 type = 0;
    QByteArrayView data;
    qsizetype end = 0;    // just past the record itself
    qsizetype next = 0;   // the next record that is not a CONTINUE of this one
};

// The record at pos; false when its header or its data run past the stream.
bool biffRecordAt(QByteArrayView s, qsizetype pos, BiffRecord* r)
{
    // A header is four bytes, type and then length, so a position at or near the end of the stream
    // fails here.
    if (pos < 0 || pos + 4 > s.size())
        return false;
    const qsizetype len = biffU16(s, pos + 2);
    if (pos + 4 + len > s.size())
        return false;
    r->type = biffU16(s, pos);
    r->data = s.sliced(pos + 4, len);
    r->end = r->next = pos + 4 + len;
    // Only next moves over the CONTINUE records; end stays at the first of them, where BiffPieces
    // picks up. A CONTINUE cut short fails the whole record.
    while (r->next + 4 <= s.size() && biffU16(s, r->next) == kContinue) {
        const qsizetype more = biffU16(s, r->next + 2);
        if (r->next + 4 + more > s.size())
            return false;
        r->next += 4 + more;
    }
    return true;
}

// A record and the CONTINUE records after it read as one, the way long strings are stored:
// character data that crosses into the next record starts there with a new flags byte.
class BiffPieces {
public:
    // header_ starts at the record's end, which is where the header of a first CONTINUE would be.
    BiffPieces(QByteArrayView stream, const BiffRecord& r)
        : s_(stream), cur_(r.data), header_(r.end)
    {
    }

    bool u8(uchar* v)
    {
        if (!ensure())
            return false;
        *v = uchar(cur_[at_++]);
        return true;
    }
    bool u16(quint16* v)
    {
        // Read byte by byte, so a number split between two records still comes out whole.
        uchar a, b;
        if (!u8(&a) || !u8(&b))
            return false;
        *v = quint16(a | b << 8);
        return true;
    }
    bool u32(quint32* v)
    {
        quint16 a, b;
        if (!u16(&a) || !u16(&b))
            return false;
        *v = quint32(a) | quint32(b) << 16;
        return true;
    }
    bool skip(quint64 n)
    {
        // Moves by whole remainders of a piece rather than by bytes. A declared length far beyond
        // the data costs no more than the pieces present and then returns false.
        while (n > 0) {
            if (!ensure())
                return false;
            const qsizetype step = qsizetype(std::min<quint64>(n, quint64(cur_.size() - at_)));
            at_ += step;
            n -= quint64(step);
        }
        return true;
    }
    // count characters, one or two bytes each as `wide` says, renewed at each record boundary.
    bool chars(int count, bool wide, QString* out)
    {
        out->clear();
        while (count > 0) {
            // The flags byte is consumed only while characters are still due. A string that ends
            // exactly at the boundary leaves the next piece untouched, so its first byte can
            // belong to the next string.
            if (at_ == cur_.size()) {
                uchar flags;
                if (!next() || !u8(&flags))
                    return false;
                // The width can change in mid-string: of ten characters, four may be single bytes
                // in one record and the other six two bytes each in the next.
                wide = flags & 0x01;
                continue;
            }
            const qsizetype width = wide ? 2 : 1;
            const int n = int(std::min<qsizetype>(count, (cur_.size() - at_) / width));
            if (n == 0)
                return false;   // half a character at the end of a record
            const qsizetype start = out->size();
            out->resize(start + n);
            // Taken after the resize, which may move the buffer.
            QChar* dst = out->data() + start;
            const char* src = cur_.data() + at_;
            if (wide) {
                for (int i = 0; i < n; ++i)
                    dst[i] = QChar(char16_t(uchar(src[2 * i]) | uchar(src[2 * i + 1]) << 8));
            } else {
                for (int i = 0; i < n; ++i)
                    dst[i] = QChar(char16_t(uchar(src[i])));
            }
            at_ += n * width;
            count -= n;
        }
        return true;
    }
    bool atEnd()
    {
        return at_ == cur_.size() && !peekContinue();
    }

private:
    bool peekContinue() const
    {
        return header_ + 4 <= s_.size() && biffU16(s_, header_) == kContinue;
    }
    bool next()
    {
        if (!peekContinue())
            return false;
        const qsizetype len = biffU16(s_, header_ + 2);
        if (header_ + 4 + len > s_.size())
            return false;
        cur_ = s_.sliced(header_ + 4, len);
        at_ = 0;
        header_ += 4 + len;
        return true;
    }
    bool ensure()
    {
        // A loop rather than a single test, since a CONTINUE may have no data at all.
        while (at_ == cur_.size())
            if (!next())
                return false;
        return true;
    }

    QByteArrayView s_;
    QByteArrayView cur_;
    // at_ is the position within cur_, while header_ is the offset in the whole stream of the
    // header that would follow cur_.
    qsizetype at_ = 0;
    qsizetype header_;
};

// A BIFF8 string: character count, flags, rich-text runs and phonetic data (both skipped).
bool biffUnicodeString(BiffPieces& p, bool longCount, QString* out)
{
    quint16 count = 0;
    uchar shortCount = 0, flags = 0;
    if (longCount ? !p.u16(&count) : !p.u8(&shortCount))
        return false;
    if (!longCount)
        count = shortCount;
    if (!p.u8(&flags))
        return false;
    // The run count and phonetic length come before the characters, but the data they measure
    // comes after them, so both are kept until the text is read.
    quint16 runs = 0;
    quint32 phonetic = 0;
    if ((flags & 0x08) && !p.u16(&runs))
        return false;
    if ((flags & 0x04) && !p.u32(&phonetic))
        return false;
    // The order follows the layout: characters, four bytes per run, then phonetic data. Skipping
    // both leaves the cursor at the next string, which the shared string table depends on.
    return p.chars(count, flags & 0x01, out) && p.skip(quint64(runs) * 4) && p.skip(phonetic);
}

// Walks one workbook stream, globals first and then the first worksheet, gathering the tables in
// its fields on the way. It holds only a view, so the stream must outlive it.
class XlsBook {
public:
    XlsBook(QByteArrayView stream, const QString& path)
        : s_(stream), path_(path)
    {
    }

    SheetGrid read()
    {
        BiffRecord r;
        if (!biffRecordAt(s_, 0, &r) || r.type != kBof || r.data.size() < 4)
            throw SheetError(Kind::NotWorkbook, path_, QStringLiteral("BOF"));
        const quint16 version = biffU16(r.data, 0);
        if (version != 0x0600 && version != 0x0500)
            throw SheetError(Kind::NotWorkbook, path_, QStringLiteral("versão %1").arg(version, 0, 16));
        // Set before the globals are read, because the layout of FORMAT, label and STRING texts
        // depends on it.
        biff8_ = version == 0x0600;
        readGlobals(r.next);
        return readFirstWorksheet();
    }

private:
    [[noreturn]] void damaged(const char* what) const
    {
        throw SheetError(Kind::Damaged, path_, QString::fromLatin1(what));
    }

    // Turns a truncated record into an exception. Each record also moves the position on by at
    // least four bytes, so a walk over the stream ends at its EOF record or here.
    BiffRecord record(qsizetype pos) const
    {
        BiffRecord r;
        if (!biffRecordAt(s_, pos, &r))
            damaged("registro incompleto");
        return r;
    }

    QString byteString(QByteArrayView d, qsizetype at, qsizetype count) const
    {
        // The length comes from the file, so it is checked against the record before the slice is
        // taken.
        if (at < 0 || count < 0 || at + count > d.size())
            damaged("texto incompleto");
        return cp1252::decode(d.sliced(at, count).toByteArray());
    }

    void readGlobals(qsizetype pos)
    {
        for (;; pos = r_.next) {
            r_ = record(pos);
            const QByteArrayView d = r_.data;
            switch (r_.type) {
            case kEof:
                return;
            case kFilePass:
                // Thrown as soon as the record is met, so none of the records after it are
                // interpreted.
                throw SheetError(Kind::Protected, path_);
            case kBoundSheet:
                if (d.size() < 6)
                    damaged("BOUNDSHEET");
                // The first four bytes are the stream offset of the sheet's BOF record; byte 5 is
                // the sheet type, where 0 is a worksheet.
                sheets_.push_back({biffU32(d, 0), uchar(d[5])});
                break;
            case kDateMode:
                if (d.size() < 2)
                    damaged("DATEMODE");
                date1904_ = biffU16(d, 0) == 1;
                break;
            case kXf:
                if (d.size() < 4)
                    damaged("XF");
                // Cells name a format by its position among the XF records, so each one must be
                // stored, in file order.
                xfFormats_.push_back(biffU16(d, 2));
                break;
            case kFormat: {
                if (d.size() < 3)
                    damaged("FORMAT");
                QString code;
                if (biff8_) {
                    // Read through BiffPieces because the text may run on into CONTINUE records;
                    // the older layout below has a one-byte length at 2 and the text from 3.
                    BiffPieces p(s_, r_);
                    quint16 id;
                    if (!p.u16(&id) || !biffUnicodeString(p, true, &code))
                        damaged("FORMAT");
                } else {
                    code = byteString(d, 3, uchar(d[2]));
                }
                // Only the kind is kept, not the code. Should an id appear twice, the later record
                // replaces the earlier.
                formats_[biffU16(d, 0)] = cell_text::classifyFormat(code);
                break;
            }
            case kSst:
                readSst();
                break;
            default:
                break;
            }
        }
    }

    void readSst()
    {
        BiffPieces p(s_, r_);
        quint32 total, unique;
        if (!p.u32(&total) || !p.u32(&unique))
            damaged("SST");
        // Each string takes at least three bytes: the declared count is believed only so far.
        strings_.reserve(size_t(std::min<quint64>(unique, quint64(r_.next - r_.end + r_.data.size()) / 3)));
        // Stops at the declared count or at the end of the data, whichever comes first. If
        // strings_ ends up shorter than declared, a cell pointing past it is refused when its
        // LABELSST record is read.
        for (quint32 i = 0; i < unique && !p.atEnd(); ++i) {
            QString text;
            if (!biffUnicodeString(p, true, &text))
                damaged("SST");
            strings_.push_back(std::move(text));
        }
    }

    FormatKind kindOf(quint16 xf) const
    {
        // A format index outside the table is not an error: the value is shown as a plain number.
        if (xf >= xfFormats_.size())
            return FormatKind::Number;
        const quint16 id = xfFormats_[xf];
        const auto it = formats_.find(id);
        // A format defined in the file takes precedence over the built-in meaning of the same id.
        return it != formats_.end() ? it->second : cell_text::builtinFormat(id);
    }

    QString numberText(double v, quint16 xf) const
    {
        const FormatKind kind = kindOf(xf);
        return kind == FormatKind::Number ? cell_text::number(v) : cell_text::serial(v, kind, date1904_);
    }

    void put(SheetGrid& grid, int row, int column, const QString& text, bool boolean = false) const
    {
        // The column is checked before the empty text is dropped, so even an empty cell in an
        // impossible column marks the file as damaged.
        if (column >= kBiffColumns)
            damaged("coluna inválida");
        if (text.isEmpty())
            return;
        if (row >= kMaxRows)
            throw SheetError(Kind::TooLarge, path_, QStringLiteral("linhas"));
        grid.set(row, column, text, boolean);
    }

    // A cell record's fixed part: row, column and format; false when the record is shorter.
    static bool cellHead(QByteArrayView d, qsizetype need, int* row, int* column, quint16* xf)
    {
        // need is the full size the caller goes on to read, not just these six bytes: 14 for
        // NUMBER, with its eight-byte value at 6.
        if (d.size() < need)
            return false;
        *row = biffU16(d, 0);
        *column = biffU16(d, 2);
        *xf = biffU16(d, 4);
        return true;
    }

    QString labelText(const BiffRecord& r) const
    {
        if (biff8_) {
            BiffPieces p(s_, r);
            QString text;
            // Six bytes of row, column and format precede the string.
            if (!p.skip(6) || !biffUnicodeString(p, true, &text))
                damaged("LABEL");
            return text;
        }
        if (r.data.size() < 8)
            damaged("LABEL");
        // In the older layout the length is at 6 and the text starts at 8; whatever follows the
        // text is not read.
        return byteString(r.data, 8, biffU16(r.data, 6));
    }

    SheetGrid readFirstWorksheet()
    {
        SheetGrid grid;
        // Takes the first type 0 entry in the order the globals listed them, passing over charts
        // and other sheet types.
        const auto sheet = std::find_if(sheets_.begin(), sheets_.end(),
                                        [](const SheetEntry& e) { return e.type == 0; });
        if (sheet == sheets_.end())
            damaged("nenhuma planilha"); // a workbook without a worksheet is no sheet to import
        // The offset counts from the start of the stream and comes from the file, so record()
        // checks its range and the BOF test checks that a sheet begins there.
        r_ = record(qsizetype(sheet->offset));
        if (r_.type != kBof)
            damaged("BOF da planilha");

        int depth = 1;   // charts embedded in the sheet bring their own BOF ... EOF
        int pendingRow = -1, pendingColumn = -1;   // a formula whose text is in the next STRING
        int row = 0, column = 0;
        quint16 xf = 0;
        for (qsizetype pos = r_.next; depth > 0; pos = r_.next) {
            r_ = record(pos);
            const QByteArrayView d = r_.data;
            if (r_.type == kBof) {
                ++depth;
                continue;
            }
            if (r_.type == kEof) {
                --depth;
                continue;
            }
            // Records inside a nested BOF are stepped over, so the cells of an embedded chart do
            // not land in the grid. The loop ends when the sheet's own EOF brings depth to 0.
            if (depth != 1)
                continue;
            switch (r_.type) {
            case kLabelSst: {
                if (!cellHead(d, 10, &row, &column, &xf))
                    damaged("LABELSST");
                const quint32 index = biffU32(d, 6);
                if (index >= strings_.size())
                    damaged("texto compartilhado inexistente");
                put(grid, row, column, strings_[index]);
                break;
            }
            case kLabel:
            case kRString:
                if (!cellHead(d, 8, &row, &column, &xf))
                    damaged("LABEL");
                put(grid, row, column, labelText(r_));
                break;
            case kNumber:
                if (!cellHead(d, 14, &row, &column, &xf))
                    damaged("NUMBER");
                put(grid, row, column, numberText(biffF64(d, 6), xf));
                break;
            case kRk:
                if (!cellHead(d, 10, &row, &column, &xf))
                    damaged("RK");
                put(grid, row, column, numberText(rkValue(biffU32(d, 6)), xf));
                break;
            case kMulRk: {
                // Row and first column take four bytes, each cell six (format and RK value), and
                // the last column two. Three cells make 24 bytes, and (24 - 6) / 6 gives 3.
                if (d.size() < 12 || (d.size() - 6) % 6 != 0)
                    damaged("MULRK");
                row = biffU16(d, 0);
                const int first = biffU16(d, 2);
                const int count = int((d.size() - 6) / 6);
                // The stored last column must agree with the count: three cells from column 2 must
                // end at column 4.
                if (biffU16(d, d.size() - 2) != first + count - 1)
                    damaged("MULRK");
                for (int i = 0; i < count; ++i)
                    put(grid, row, first + i,
                        numberText(rkValue(biffU32(d, 6 + 6 * i)), biffU16(d, 4 + 6 * i)));
                break;
            }
            case kBoolErr:
                if (!cellHead(d, 8, &row, &column, &xf))
                    damaged("BOOLERR");
                // Byte 7 tells the two uses apart: nonzero makes byte 6 an error code, zero makes
                // it a logical value. Only the logical value is marked as boolean in the grid.
                put(grid, row, column,
                    d[7] ? cell_text::errorCode(uchar(d[6]))
                         : (d[6] ? QStringLiteral("1") : QStringLiteral("0")),
                    !d[7]);
                break;
            case kFormula:
                if (!cellHead(d, 20, &row, &column, &xf))
                    damaged("FORMULA");
                // A new formula cancels one still waiting for its text, so a later STRING cannot
                // land in the wrong cell.
                pendingRow = -1;
                // The result takes bytes 6 to 13. With 0xFFFF in its top two bytes it is not a
                // number, and byte 6 then says what kind it is, with any value in byte 8.
                if (biffU16(d, 12) != 0xFFFF) {
                    put(grid, row, column, numberText(biffF64(d, 6), xf));
                } else {
                    switch (uchar(d[6])) {
                    case 0:   // text, in the STRING record that follows
                        pendingRow = row;
                        pendingColumn = column;
                        break;
                    case 1:
                        put(grid, row, column, d[8] ? QStringLiteral("1") : QStringLiteral("0"), true);
                        break;
                    case 2:
                        put(grid, row, column, cell_text::errorCode(uchar(d[8])));
                        break;
                    default:  // empty text
                        break;
                    }
                }
                break;
            case kString: {
                // A STRING with no formula waiting for it belongs to no cell and is ignored.
                if (pendingRow < 0)
                    break;
                QString text;
                if (biff8_) {
                    BiffPieces p(s_, r_);
                    if (!biffUnicodeString(p, true, &text))
                        damaged("STRING");
                } else {
                    if (d.size() < 2)
                        damaged("STRING");
                    text = byteString(d, 2, biffU16(d, 0));
                }
                // Uses the position saved from the formula, since a STRING record carries no row
                // or column of its own.
                put(grid, pendingRow, pendingColumn, text);
                // Cleared so that one STRING serves one formula.
                pendingRow = -1;
                break;
            }
            default:
                break;
            }
        }
        return grid;
    }

    struct SheetEntry {
        quint32 offset;
        uchar type;
    };

    QByteArrayView s_;
    QString path_;
    bool biff8_ = true;
    bool date1904_ = false;
    // The record being handled, kept as a field because both walks take their next position from
    // it and readSst() starts its cursor on it.
    BiffRecord r_;
    std::vector<SheetEntry> sheets_;
    std::vector<quint16> xfFormats_;
    // Kinds by the file's own format ids; an id not found here falls back to the built-in table.
    std::unordered_map<quint16, FormatKind> formats_;
    std::vector<QString> strings_;
};

} // namespace

SheetGrid readXlsData(QByteArrayView file, const QString& path)
{
    // Checked here as well as in readXls, since this function can be called with bytes that did
    // not come through there.
    if (file.size() > kMaxUnpackedBytes)
        throw SheetError(Kind::TooLarge, path);
    const CompoundFile compound(file);
    if (compound.status() == CompoundFile::Status::NotCompound)
        throw SheetError(Kind::NotWorkbook, path);
    if (compound.status() == CompoundFile::Status::Damaged)
        throw SheetError(Kind::Damaged, path, QStringLiteral("arquivo composto"));
    // An Office Open XML package encrypted by a password comes in a compound file.
    if (compound.hasStream(u"EncryptedPackage"))
        throw SheetError(Kind::Protected, path);
    // Owns the bytes that XlsBook only views, so it has to live until read() returns. The grid
    // holds its own strings and does not depend on it.
    QByteArray stream;
    // "Workbook" is tried first, so it wins in a file that also holds a "Book" stream.
    const QStringView name = compound.hasStream(u"Workbook") ? QStringView(u"Workbook")
                             : compound.hasStream(u"Book")   ? QStringView(u"Book")
                                                             : QStringView();
    if (name.isEmpty())
        throw SheetError(Kind::NotWorkbook, path);
    if (!compound.stream(name, &stream))
        throw SheetError(Kind::Damaged, path, QStringLiteral("fluxo da pasta"));
    return XlsBook(stream, path).read();
}

SheetGrid readXls(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(Kind::CannotOpen, path, file.errorString());
    if (file.size() > kMaxUnpackedBytes)
        throw SheetError(Kind::TooLarge, path);
    // The mapping lasts as long as the file object, and the grid is complete before that goes out
    // of scope. If mapping fails, the whole file is read into memory instead.
    if (const uchar* mapped = file.map(0, file.size()))
        return readXlsData(QByteArrayView(mapped, file.size()), path);
    return readXlsData(file.readAll(), path);
}

} // namespace sheet::detail
