#include "platform/sheet/biff_scan.h"

#include "platform/sheet/cell_text.h"
#include "platform/text/cp1252.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace sheet::detail {
namespace {

using cell_text::FormatKind;

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;

// Little-endian reads; callers have checked the bounds.
quint16 u16(QByteArrayView d, qsizetype at)
{
    return quint16(uchar(d[at]) | uchar(d[at + 1]) << 8);
}
quint32 u32(QByteArrayView d, qsizetype at)
{
    return quint32(u16(d, at)) | quint32(u16(d, at + 2)) << 16;
}
double f64(QByteArrayView d, qsizetype at)
{
    const quint64 bits = quint64(u32(d, at)) | quint64(u32(d, at + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The compound file that holds the workbook stream: header, sector tables, directory.
class Compound {
public:
    explicit Compound(QByteArrayView data)
        : d_(data)
    {
    }

    bool open()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (d_.size() < 512 || std::memcmp(d_.data(), signature, 8) != 0)
            return false;
        const quint16 shift = u16(d_, 0x1E);
        if ((shift != 9 && shift != 12) || u16(d_, 0x20) != 6)
            return false;
        sectorSize_ = 1u << shift;
        if (quint64(d_.size()) < sectorSize_ * 2ull)
            return false;
        sectorCount_ = (quint64(d_.size()) - sectorSize_) / sectorSize_;
        const quint32 dirStart = u32(d_, 0x30);
        miniCutoff_ = u32(d_, 0x38);
        miniFatStart_ = u32(d_, 0x3C);
        quint32 difat = u32(d_, 0x44);
        const quint32 difatCount = u32(d_, 0x48);

        std::vector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) {
            const quint32 s = u32(d_, 0x4C + 4 * i);
            if (s != kFreeSector && s != kEndOfChain)
                fatSectors.push_back(s);
        }
        const quint32 perDifat = sectorSize_ / 4 - 1;
        for (quint32 k = 0; k < difatCount && difat != kEndOfChain && difat != kFreeSector; ++k) {
            if (difat >= sectorCount_)
                return false;
            const qsizetype at = qsizetype(difat + 1) * sectorSize_;
            for (quint32 j = 0; j < perDifat; ++j) {
                const quint32 s = u32(d_, at + 4 * j);
                if (s != kFreeSector && s != kEndOfChain)
                    fatSectors.push_back(s);
            }
            difat = u32(d_, at + 4 * perDifat);
        }
        if (fatSectors.size() > sectorCount_)
            return false;
        fat_.reserve(fatSectors.size() * (sectorSize_ / 4));
        for (quint32 s : fatSectors) {
            if (s >= sectorCount_)
                return false;
            const qsizetype at = qsizetype(s + 1) * sectorSize_;
            for (quint32 j = 0; j < sectorSize_ / 4; ++j)
                fat_.push_back(u32(d_, at + 4 * j));
        }

        const auto dir = readRegular(dirStart, std::nullopt);
        if (!dir)
            return false;
        for (qsizetype at = 0; at + 128 <= dir->size(); at += 128) {
            const QByteArrayView e(dir->constData() + at, 128);
            Entry entry;
            const int nameBytes = std::min<int>(u16(e, 64), 64);
            for (int k = 0; k + 1 < nameBytes - 1; k += 2)
                entry.name += QChar(char16_t(u16(e, k)));
            entry.type = uchar(e[66]);
            entry.start = u32(e, 116);
            entry.size = u32(e, 120);
            if (sectorSize_ == 4096)
                entry.size |= quint64(u32(e, 124)) << 32;
            entries_.push_back(entry);
        }
        return !entries_.empty() && entries_[0].type == 5;
    }

    bool hasStream(QStringView name) const { return find(name) != nullptr; }

    std::optional<QByteArray> stream(QStringView name) const
    {
        const Entry* e = find(name);
        if (!e || e->size > quint64(d_.size()))
            return std::nullopt;
        return e->size < miniCutoff_ ? readMini(e->start, e->size) : readRegular(e->start, e->size);
    }

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = kEndOfChain;
        quint64 size = 0;
    };

    const Entry* find(QStringView name) const
    {
        for (const Entry& e : entries_)
            if (e.type == 2 && name.compare(e.name, Qt::CaseInsensitive) == 0)
                return &e;
        return nullptr;
    }

    // A chain through `table`, refused when it runs off the table or longer than `limit`
    // (a loop).
    static bool chain(quint32 start, const std::vector<quint32>& table, quint64 limit,
                      std::vector<quint32>* out)
    {
        for (quint32 s = start; s != kEndOfChain; s = table[s]) {
            if (s >= table.size() || out->size() >= limit)
                return false;
            out->push_back(s);
        }
        return true;
    }

    std::optional<QByteArray> readRegular(quint32 start, std::optional<quint64> size) const
    {
        std::vector<quint32> sectors;
        if (!chain(start, fat_, sectorCount_, &sectors))
            return std::nullopt;
        QByteArray out;
        out.reserve(qsizetype(sectors.size()) * sectorSize_);
        for (quint32 s : sectors) {
            if (s >= sectorCount_)
                return std::nullopt;
            out.append(d_.data() + qsizetype(s + 1) * sectorSize_, sectorSize_);
        }
        if (size) {
            if (quint64(out.size()) < *size)
                return std::nullopt;
            out.truncate(qsizetype(*size));
        }
        return out;
    }

    std::optional<QByteArray> readMini(quint32 start, quint64 size) const
    {
        const Entry& root = entries_[0];
        const auto container = readRegular(root.start, root.size);
        const auto table = readRegular(miniFatStart_, std::nullopt);
        if (!container || !table)
            return std::nullopt;
        std::vector<quint32> miniFat(size_t(table->size() / 4));
        for (size_t i = 0; i < miniFat.size(); ++i)
            miniFat[i] = u32(*table, qsizetype(i) * 4);
        std::vector<quint32> sectors;
        if (!chain(start, miniFat, quint64(container->size()) / 64, &sectors))
            return std::nullopt;
        QByteArray out;
        for (quint32 s : sectors) {
            if ((qsizetype(s) + 1) * 64 > container->size())
                return std::nullopt;
            out.append(container->constData() + qsizetype(s) * 64, 64);
        }
        if (quint64(out.size()) < size)
            return std::nullopt;
        out.truncate(qsizetype(size));
        return out;
    }

    QByteArrayView d_;
    quint32 sectorSize_ = 512;
    quint64 sectorCount_ = 0;
    quint32 miniCutoff_ = 4096;
    quint32 miniFatStart_ = kEndOfChain;
    std::vector<quint32> fat_;
    std::vector<Entry> entries_;
};

struct Record {
    quint16 type = 0;
    QByteArrayView data;
    qsizetype next = 0;
};

bool readRecord(QByteArrayView s, qsizetype pos, Record* r)
{
    if (pos < 0 || pos + 4 > s.size())
        return false;
    const qsizetype len = u16(s, pos + 2);
    if (pos + 4 + len > s.size())
        return false;
    r->type = u16(s, pos);
    r->data = s.sliced(pos + 4, len);
    r->next = pos + 4 + len;
    return true;
}

// Characters after a count and a flags byte (bit 0: two bytes a character); false when short.
bool unicodeChars(QByteArrayView d, qsizetype at, int count, QString* out)
{
    if (at >= d.size())
        return false;
    const bool wide = uchar(d[at]) & 0x01;
    ++at;
    if (at + qsizetype(count) * (wide ? 2 : 1) > d.size())
        return false;
    out->resize(count);
    for (int i = 0; i < count; ++i)
        (*out)[i] = wide ? QChar(char16_t(u16(d, at + 2 * i))) : QChar(char16_t(uchar(d[at + i])));
    return true;
}

enum : quint16 {
    kFormula = 0x0006,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kLabelSst = 0x00FD,
    kDimension = 0x0200,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kRk = 0x027E,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kFormat = 0x041E,
    kBof = 0x0809,
};

} // namespace

BiffScan scanBiff(QByteArrayView file)
{
    BiffScan out;
    Compound compound(file);
    if (!compound.open())
        return out;
    out.encryptedPackage = compound.hasStream(u"EncryptedPackage");
    auto stream = compound.stream(u"Workbook");
    if (!stream)
        stream = compound.stream(u"Book");
    if (!stream)
        return out;
    const QByteArrayView ws(*stream);

    Record r;
    if (!readRecord(ws, 0, &r) || r.type != kBof || r.data.size() < 2)
        return out;
    const quint16 version = u16(r.data, 0);
    const bool biff8 = version == 0x0600;
    if (!biff8 && version != 0x0500)
        return out;

    struct Sheet {
        quint32 offset;
        uchar type;
    };
    std::vector<Sheet> sheets;
    std::vector<quint16> xfFormats;
    std::unordered_map<int, FormatKind> formats;
    bool date1904 = false;
    for (qsizetype pos = r.next;; pos = r.next) {
        if (!readRecord(ws, pos, &r))
            return out;
        const QByteArrayView d = r.data;
        if (r.type == kEof)
            break;
        if (r.type == kFilePass)
            return out;
        if (r.type == kBoundSheet && d.size() >= 6) {
            sheets.push_back({u32(d, 0), uchar(d[5])});
        } else if (r.type == kDateMode && d.size() >= 2) {
            date1904 = u16(d, 0) == 1;
        } else if (r.type == kXf && d.size() >= 4) {
            xfFormats.push_back(u16(d, 2));
        } else if (r.type == kFormat && d.size() >= 3) {
            QString code;
            if (biff8 ? (d.size() >= 5 && unicodeChars(d, 4, u16(d, 2), &code))
                      : (3 + uchar(d[2]) <= d.size()))
                formats[u16(d, 0)] = cell_text::classifyFormat(
                    biff8 ? code : cp1252::decode(d.sliced(3, uchar(d[2])).toByteArray()));
        }
    }

    // What libfreexl will allocate: one cell for every row and column each sheet declares.
    for (const Sheet& sheet : sheets) {
        if (!readRecord(ws, qsizetype(sheet.offset), &r) || r.type != kBof)
            return out;
        for (qsizetype pos = r.next; readRecord(ws, pos, &r) && r.type != kEof; pos = r.next) {
            if (r.type != kDimension)
                continue;
            const QByteArrayView d = r.data;
            if (biff8 && d.size() >= 12)
                out.declaredCells += quint64(u32(d, 4)) * u16(d, 10);
            else if (!biff8 && d.size() >= 8)
                out.declaredCells += quint64(u16(d, 2)) * u16(d, 6);
            break;
        }
    }

    out.firstWorksheet = -1;
    for (size_t i = 0; i < sheets.size() && out.firstWorksheet < 0; ++i)
        if (sheets[i].type == 0)
            out.firstWorksheet = int(i);
    if (out.firstWorksheet < 0) {
        out.firstWorksheet = 0;
        return out;
    }

    auto kindOf = [&](quint16 xf) {
        if (xf >= xfFormats.size())
            return FormatKind::Number;
        const auto it = formats.find(xfFormats[xf]);
        return it != formats.end() ? it->second : cell_text::builtinFormat(xfFormats[xf]);
    };

    if (!readRecord(ws, qsizetype(sheets[size_t(out.firstWorksheet)].offset), &r) || r.type != kBof)
        return out;
    int depth = 1;          // charts embedded in the sheet bring their own BOF ... EOF
    int pendingRow = -1, pendingColumn = -1;
    int lastRow = -1, lastColumn = -1;
    std::vector<BiffScan::Value> values;
    for (qsizetype pos = r.next; depth > 0; pos = r.next) {
        if (!readRecord(ws, pos, &r))
            return out;
        const QByteArrayView d = r.data;
        if (r.type == kBof) {
            ++depth;
        } else if (r.type == kEof) {
            --depth;
        } else if (depth != 1) {
            continue;
        }
        // Every cell record starts with its row and column; MULRK ends with its last column.
        if ((r.type == kFormula || r.type == kLabelSst || r.type == kLabel || r.type == kNumber
             || r.type == kRk || r.type == kBoolErr || r.type == kRString || r.type == kMulRk)
            && d.size() >= 6) {
            lastRow = std::max<int>(lastRow, u16(d, 0));
            lastColumn = std::max<int>(lastColumn, r.type == kMulRk ? u16(d, d.size() - 2) : u16(d, 2));
        }
        if (r.type == kFormula && d.size() >= 14) {
            const int row = u16(d, 0), column = u16(d, 2);
            pendingRow = -1;
            if (u16(d, 12) != 0xFFFF) {
                const double v = f64(d, 6);
                const FormatKind kind = kindOf(u16(d, 4));
                values.push_back({row, column,
                                  kind == FormatKind::Number
                                      ? cell_text::number(v)
                                      : cell_text::serial(v, kind, date1904)});
            } else if (uchar(d[6]) == 0) {      // the text follows in a STRING record
                pendingRow = row;
                pendingColumn = column;
            } else if (uchar(d[6]) == 1) {
                values.push_back({row, column, uchar(d[8]) ? QStringLiteral("1") : QStringLiteral("0")});
            } else if (uchar(d[6]) == 2) {
                values.push_back({row, column, cell_text::errorCode(uchar(d[8]))});
            }
        } else if (r.type == kString && pendingRow >= 0 && d.size() >= 2) {
            QString text;
            const int count = u16(d, 0);
            bool ok = false;
            if (biff8) {
                ok = unicodeChars(d, 2, count, &text);
            } else if (2 + count <= d.size()) {
                text = cp1252::decode(d.sliced(2, count).toByteArray());
                ok = true;
            }
            if (ok)
                values.push_back({pendingRow, pendingColumn, text});
            pendingRow = -1;
        } else if (r.type == kBoolErr && d.size() >= 8 && uchar(d[7]) == 1) {
            values.push_back({u16(d, 0), u16(d, 2), cell_text::errorCode(uchar(d[6]))});
        }
    }
    out.values = std::move(values);
    out.usedRows = lastRow + 1;
    out.usedColumns = lastColumn + 1;
    out.ok = true;
    return out;
}

} // namespace sheet::detail
