/*
 * Builds the headers of a RAR 5 archive and walks an existing archive block by block. The builders
 * gather their fields as bytes, and blockHeader() puts the size and CRC in front. scan() takes the
 * same layout apart, records each file block and jumps over the data between headers. It stops at
 * the end block or at the first problem, and its status tells which.
 */
#include "platform/archive/rar5_format.h"

#include <QIODevice>
#include <array>

namespace Archive::Rar5 {
namespace {

// Each entry is the CRC effect of one byte value, worked out bit by bit at compile time with the
// reflected CRC-32 polynomial.
constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

} // namespace

quint32 crc32(const char* data, qsizetype size, quint32 crc)
{
    // Inverting on entry and on exit lets a result be passed back in to continue: scan() chains
    // the size bytes and the body this way. The nine characters "123456789" give 0xCBF43926.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = kCrcTable[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void appendVint(QByteArray& out, quint64 value)
{
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02. The do loop makes 0 take one byte.
    do {
        quint8 b = value & 0x7F;
        value >>= 7;
        if (value)
            b |= 0x80;
        out.append(char(b));
    } while (value);
}

void appendUint32(QByteArray& out, quint32 value)
{
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray blockHeader(quint64 type, const QByteArray& fields, const QByteArray& extra,
                       quint64 dataSize, bool hasData)
{
    // The order is fixed: type, flags, the optional sizes, fields, extra. The stored size counts
    // this body only, while the CRC covers the size bytes and the body, so it has to be computed
    // last.
    QByteArray body;
    appendVint(body, type);
    appendVint(body, (extra.isEmpty() ? 0 : HasExtra) | (hasData ? HasData : 0));
    if (!extra.isEmpty())
        appendVint(body, quint64(extra.size()));
    if (hasData)
        appendVint(body, dataSize);
    body += fields;
    body += extra;
    QByteArray sized;
    appendVint(sized, quint64(body.size()));
    sized += body;
    QByteArray out;
    appendUint32(out, crc32(sized));
    return out + sized;
}

QByteArray mainHeader()
{
    QByteArray fields;
    appendVint(fields, 0); // archive flags: one volume, not solid
    return blockHeader(MainBlock, fields);
}

QByteArray endHeader()
{
    QByteArray fields;
    appendVint(fields, 0); // the last volume
    return blockHeader(EndBlock, fields);
}

QByteArray fileHeader(const FileFields& f)
{
    QByteArray fields;
    appendVint(fields, f.fileFlags);
    appendVint(fields, f.size);
    appendVint(fields, f.attributes);
    // The time and the CRC are written only when their flags are set; a reader relies on the same
    // flags to know where the next field starts.
    if (f.fileFlags & HasUnixTime)
        appendUint32(fields, f.unixTime);
    if (f.fileFlags & HasCrc32)
        appendUint32(fields, f.crc);
    appendVint(fields, f.compression);
    appendVint(fields, f.hostOs);
    appendVint(fields, quint64(f.name.size()));
    fields += f.name;
    // f.size serves both as the unpacked size and as the length of the data that follows, which
    // holds for contents stored uncompressed.
    return blockHeader(FileBlock, fields, f.extra, f.size, true);
}

bool hasSignature(const QByteArray& start)
{
    return start.startsWith(QByteArray(kSignature, kSignatureSize));
}

namespace {

// A vint inside a header already read; false past its end or beyond 64 bits.
bool readVint(const QByteArray& buf, qsizetype& pos, quint64& v)
{
    v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (pos >= buf.size())
            return false;
        const quint8 b = quint8(buf[pos++]);
        // The tenth byte has room for bit 63 alone; any higher bit would be lost in the shift, so
        // the number is rejected.
        if (shift == 63 && (b & 0x7E))
            return false;
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

bool readUint32(const QByteArray& buf, qsizetype& pos, quint32& v)
{
    if (buf.size() - pos < 4)
        return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(buf[pos + i])) << (8 * i);
    pos += 4;
    return true;
}

// The format bounds a header to 2 MB, its size to a three-byte vint.
constexpr quint64 kMaxHeader = 2 * 1024 * 1024;

} // namespace

Scan scan(QIODevice& dev)
{
    using S = Scan::Status;
    Scan out;
    const qint64 end = dev.size();
    if (!dev.seek(0) || !hasSignature(dev.read(kSignatureSize)))
        return out;
    for (;;) {
        const QByteArray crcBytes = dev.read(4);
        QByteArray sizeBytes;
        quint64 size = 0;
        // Three bytes carry 21 bits, at most 2097151. The raw bytes are kept because the header's
        // CRC covers them.
        for (int i = 0; i < 3; ++i) {
            const QByteArray b = dev.read(1);
            if (b.isEmpty())
                break;
            sizeBytes += b;
            size |= quint64(quint8(b[0]) & 0x7F) << (7 * i);
            if (!(quint8(b[0]) & 0x80))
                break;
        }
        // A top bit still set means the size did not finish within the bytes read. An archive that
        // stops between two blocks also lands here and counts as Truncated, as its end block never
        // came.
        if (crcBytes.size() < 4 || sizeBytes.isEmpty() || (quint8(sizeBytes.back()) & 0x80)) {
            out.status = dev.atEnd() ? S::Truncated : S::Malformed;
            return out;
        }
        if (size == 0 || size > kMaxHeader) {
            out.status = S::Malformed;
            return out;
        }
        const QByteArray body = dev.read(qint64(size));
        if (quint64(body.size()) < size) {
            out.status = S::Truncated;
            return out;
        }
        qsizetype p = 0;
        quint32 stored = 0;
        readUint32(crcBytes, p, stored);
        // Checked before any field of the body is decoded.
        if (crc32(body, crc32(sizeBytes)) != stored) {
            out.status = S::BadHeaderCrc;
            return out;
        }
        p = 0;
        quint64 type = 0, flags = 0, extra = 0, data = 0;
        if (!readVint(body, p, type) || !readVint(body, p, flags)
            || ((flags & HasExtra) && !readVint(body, p, extra))
            || ((flags & HasData) && !readVint(body, p, data)) || extra > size) {
            out.status = S::Malformed;
            return out;
        }
        if (flags & (SplitBefore | SplitAfter)) {
            out.status = S::MultiVolume;
            return out;
        }
        if (type == EncryptionBlock) {
            out.status = S::Encrypted;
            return out;
        }
        if (type == EndBlock) {
            out.status = S::Whole;
            return out;
        }
        if (type == FileBlock) {
            ScannedFile f;
            quint64 attributes = 0, compression = 0, host = 0, nameLength = 0;
            quint32 time = 0;
            // The chain reads the fields in their stored order and stops at the first failure. The
            // name's length is compared with the bytes left, so mid() below returns the whole
            // name.
            const bool ok = readVint(body, p, f.fileFlags) && readVint(body, p, f.size)
                && readVint(body, p, attributes)
                && (!(f.fileFlags & HasUnixTime) || readUint32(body, p, time))
                && (!(f.fileFlags & HasCrc32) || readUint32(body, p, f.crc))
                && readVint(body, p, compression) && readVint(body, p, host)
                && readVint(body, p, nameLength) && nameLength <= quint64(body.size() - p);
            if (!ok) {
                out.status = S::Malformed;
                return out;
            }
            f.name = body.mid(p, qsizetype(nameLength));
            out.files.append(f);
        }
        // The position is now just past the header. With 600 bytes left, data of 601 is Truncated
        // and 600 passes. Comparing before the cast keeps a huge value from turning negative in
        // seek().
        if (data > quint64(end - dev.pos())) {
            out.status = S::Truncated;
            return out;
        }
        if (!dev.seek(dev.pos() + qint64(data))) {
            out.status = S::Truncated;
            return out;
        }
    }
}

} // namespace Archive::Rar5
