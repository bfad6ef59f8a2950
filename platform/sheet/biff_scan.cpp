/*
 * Opens a compound file held in memory and hands out its named streams as contiguous bytes. The
 * constructor runs open(), which checks the header, gathers the FAT and then reads the directory
 * through that FAT, so later lookups only consult tables already built. A stream is read by one of
 * two routes, chosen by its size: whole sectors chained through the FAT, or 64-byte pieces of the
 * root entry's stream chained through the mini FAT. Both routes turn a start number into a list of
 * distinct, in-range sectors before they copy anything. The file's bytes are viewed, not copied,
 * so they must outlive the object.
 */
#include "platform/sheet/biff_scan.h"

#include <algorithm>
#include <cstring>

namespace sheet::detail {
namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr int kHeaderFatSlots = 109;

// Little-endian read without a bounds check: the caller makes sure that at + 4 lies within d. The
// uchar casts keep a byte such as 0xFF from being sign-extended over the higher bytes.
quint32 compoundU32(QByteArrayView d, qsizetype at)
{
    return quint32(uchar(d[at])) | quint32(uchar(d[at + 1])) << 8 | quint32(uchar(d[at + 2])) << 16
           | quint32(uchar(d[at + 3])) << 24;
}
quint16 compoundU16(QByteArrayView d, qsizetype at)
{
    return quint16(uchar(d[at]) | uchar(d[at + 1]) << 8);
}

// The sectors of a chain through `table`, each visited once: a chain that runs off the table,
// past the file's sectors or back onto itself is refused.
bool followChain(quint32 start, const std::vector<quint32>& table, quint32 sectorCount,
                 std::vector<quint32>* out)
{
    // Sized to the smaller limit, so the single test against seen.size() guards both the table
    // index and the sector data. A start equal to kEndOfChain is a valid empty chain.
    std::vector<bool> seen(std::min<size_t>(table.size(), sectorCount));
    for (quint32 s = start; s != kEndOfChain; s = table[s]) {
        if (s >= seen.size() || seen[s])
            return false;
        seen[s] = true;
        out->push_back(s);
    }
    return true;
}

} // namespace

CompoundFile::CompoundFile(QByteArrayView file)
    : d_(file)
{
    status_ = open();
}

CompoundFile::Status CompoundFile::open()
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (d_.size() < 512 || std::memcmp(d_.data(), signature, 8) != 0)
        return Status::NotCompound;
    const quint16 shift = compoundU16(d_, 0x1E);
    // Sectors are 512 or 4096 bytes, and the mini sector shift must be 6 because readMini works in
    // fixed 64-byte pieces.
    if ((shift != 9 && shift != 12) || compoundU16(d_, 0x20) != 6)
        return Status::Damaged;
    sectorSize_ = 1u << shift;
    // Without room for the header and one sector, the subtraction below could wrap: 512 bytes with
    // 4096-byte sectors would give 0 - 1.
    if (quint64(d_.size()) < sectorSize_ * 2ull)
        return Status::Damaged;
    // Sector n starts at (n + 1) * sectorSize_; a last sector cut short does not count.
    const quint64 sectors = quint64(d_.size()) / sectorSize_ - 1;
    // The cap keeps every valid sector number below the two marker values.
    sectorCount_ = quint32(std::min<quint64>(sectors, kEndOfChain - 1));
    const quint32 perSector = sectorSize_ / 4;
    const quint32 dirStart = compoundU32(d_, 0x30);
    miniCutoff_ = compoundU32(d_, 0x38);
    miniFatStart_ = compoundU32(d_, 0x3C);

    // The sectors holding the FAT: 109 in the header, the rest in the DIFAT chain, whose
    // declared length is only believed as far as the file has sectors for it.
    std::vector<quint32> fatSectors;
    // Free and end markers are empty slots, not errors. The size test stops a list that repeats
    // sectors from growing past the file's own sector count.
    auto take = [&](quint32 s) {
        if (s == kFreeSector || s == kEndOfChain)
            return true;
        if (s >= sectorCount_ || fatSectors.size() >= sectorCount_)
            return false;
        fatSectors.push_back(s);
        return true;
    };
    for (int i = 0; i < kHeaderFatSlots; ++i)
        if (!take(compoundU32(d_, 0x4C + 4 * i)))
            return Status::Damaged;
    const quint32 difatCount = compoundU32(d_, 0x48);
    std::vector<bool> seenDifat(sectorCount_);
    quint32 difat = compoundU32(d_, 0x44);
    for (quint32 k = 0; k < difatCount && difat != kEndOfChain && difat != kFreeSector; ++k) {
        if (difat >= sectorCount_ || seenDifat[difat])
            return Status::Damaged;
        seenDifat[difat] = true;
        const qsizetype at = qsizetype(difat + 1) * sectorSize_;
        // The last slot of a DIFAT sector links to the next one, so a 512-byte sector lists 127
        // FAT sectors, not 128.
        for (quint32 j = 0; j + 1 < perSector; ++j)
            if (!take(compoundU32(d_, at + 4 * j)))
                return Status::Damaged;
        difat = compoundU32(d_, at + 4 * (perSector - 1));
    }
    fat_.reserve(fatSectors.size() * perSector);
    // The order of fatSectors matters: joined in this order, fat_[n] is the successor of sector n.
    for (quint32 s : fatSectors) {
        const qsizetype at = qsizetype(s + 1) * sectorSize_;
        for (quint32 j = 0; j < perSector; ++j)
            fat_.push_back(compoundU32(d_, at + 4 * j));
    }

    QByteArray dir;
    // No size is known for the directory, so its whole chain is read.
    if (!readRegular(dirStart, 0, false, &dir))
        return Status::Damaged;
    entries_.reserve(size_t(dir.size() / 128));
    for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
        const QByteArrayView e(dir.constData() + at, 128);
        Entry entry;
        // The stored length is in bytes and includes the terminator: 18 reads k = 0 to 14, eight
        // characters. A length of 0 gives an empty name.
        const int nameBytes = std::min<int>(compoundU16(e, 64), 64);
        for (int k = 0; k + 1 < nameBytes - 1; k += 2)
            entry.name += QChar(char16_t(compoundU16(e, k)));
        entry.type = uchar(e[66]);
        entry.start = compoundU32(e, 116);
        entry.size = compoundU32(e, 120);
        if (sectorSize_ == 4096)
            entry.size |= quint64(compoundU32(e, 124)) << 32;
        entries_.push_back(entry);
    }
    // readMini takes entries_[0] as the root whose stream holds the mini sectors, so any other
    // type there is refused.
    if (entries_.empty() || entries_[0].type != 5)
        return Status::Damaged;
    return Status::Ok;
}

const CompoundFile::Entry* CompoundFile::find(QStringView name) const
{
    for (const Entry& e : entries_)
        if (e.type == 2 && name.compare(e.name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool CompoundFile::stream(QStringView name, QByteArray* out) const
{
    const Entry* e = find(name);
    // Checked before the size is used for any allocation or cast.
    if (!e || e->size > quint64(d_.size()))
        return false;
    return e->size < miniCutoff_ ? readMini(e->start, e->size, out)
                                 : readRegular(e->start, e->size, true, out);
}

bool CompoundFile::readRegular(quint32 start, quint64 size, bool sized, QByteArray* out) const
{
    std::vector<quint32> sectors;
    if (!followChain(start, fat_, sectorCount_, &sectors))
        return false;
    if (sized && quint64(sectors.size()) * sectorSize_ < size)
        return false;
    out->clear();
    out->reserve(qsizetype(sectors.size()) * sectorSize_);
    for (quint32 s : sectors)
        out->append(d_.data() + qsizetype(s + 1) * sectorSize_, sectorSize_);
    if (sized)
        out->truncate(qsizetype(size));
    return true;
}

bool CompoundFile::readMini(quint32 start, quint64 size, QByteArray* out) const
{
    // An empty stream has no chain to follow, so its start value is not looked at.
    if (size == 0) {
        out->clear();
        return true;
    }
    const Entry& root = entries_[0];
    QByteArray container, table;
    if (!readRegular(root.start, root.size, true, &container)
        || !readRegular(miniFatStart_, 0, false, &table))
        return false;
    std::vector<quint32> miniFat(size_t(table.size() / 4));
    for (size_t i = 0; i < miniFat.size(); ++i)
        miniFat[i] = compoundU32(table, qsizetype(i) * 4);
    std::vector<quint32> sectors;
    const quint32 miniSectors = quint32(container.size() / 64);
    if (!followChain(start, miniFat, miniSectors, &sectors)
        || quint64(sectors.size()) * 64 < size)
        return false;
    out->clear();
    out->reserve(qsizetype(sectors.size()) * 64);
    for (quint32 s : sectors)
        out->append(container.constData() + qsizetype(s) * 64, 64);
    out->truncate(qsizetype(size));
    return true;
}

} // namespace sheet::detail
