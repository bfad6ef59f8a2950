#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The block layout of RAR 5 archives: variable-length integers, CRC32 over each header, the main
// header, file headers followed by their data, the end header. The writer lays blocks out with
// it; the package reader walks the blocks of an archive to check what libarchive does not (the
// CRC32 of stored data, an archive cut short).
namespace Archive::Rar5 {

inline constexpr char kSignature[] = "Rar!\x1A\x07\x01\x00";
inline constexpr int kSignatureSize = 8;

enum BlockType : quint64 { MainBlock = 1, FileBlock = 2, ServiceBlock = 3, EncryptionBlock = 4, EndBlock = 5 };
enum BlockFlag : quint64 { HasExtra = 0x0001, HasData = 0x0002, SplitBefore = 0x0008, SplitAfter = 0x0010 };
enum FileFlag : quint64 { IsDirectory = 0x0001, HasUnixTime = 0x0002, HasCrc32 = 0x0004 };
enum HostOs : quint64 { Windows = 0, Unix = 1 };
inline constexpr quint64 kWindowsArchiveAttribute = 0x20;

// CRC32 of the zip and PNG formats (reflected 0xEDB88320), continued from `crc`.
quint32 crc32(const char* data, qsizetype size, quint32 crc = 0);
inline quint32 crc32(const QByteArray& data, quint32 crc = 0) { return crc32(data.constData(), data.size(), crc); }

void appendVint(QByteArray& out, quint64 value);
void appendUint32(QByteArray& out, quint32 value);

// One block header: CRC32, size, type, flags, the extra and data sizes when present, the
// type's own fields and the extra area. The data area (dataSize bytes) follows it in the file.
QByteArray blockHeader(quint64 type, const QByteArray& fields, const QByteArray& extra = {},
                       quint64 dataSize = 0, bool hasData = false);

QByteArray mainHeader();
QByteArray endHeader();

struct FileFields {
    QByteArray name;        // UTF-8, "/" between folders
    quint64 size = 0;       // stored: packed size = unpacked size
    quint32 crc = 0;
    quint32 unixTime = 0;
    quint64 fileFlags = HasUnixTime | HasCrc32;
    quint64 attributes = kWindowsArchiveAttribute;
    quint64 hostOs = Windows;
    quint64 compression = 0; // version 0, method 0 (store)
    QByteArray extra;        // extra records, already laid out
};
QByteArray fileHeader(const FileFields& f);

// What a walk over an archive's blocks found: each file block in order, or why it stopped.
struct ScannedFile {
    QByteArray name;
    quint64 size = 0;
    quint64 fileFlags = 0;
    quint32 crc = 0;
    bool hasCrc() const { return fileFlags & HasCrc32; }
};
struct Scan {
    enum class Status { Whole, Truncated, BadHeaderCrc, Malformed, Encrypted, MultiVolume };
    Status status = Status::Malformed;
    QList<ScannedFile> files;
};
// Walks from the signature (at the device's start) to the end block, reading headers only and
// seeking over data; every header's CRC is checked. The device must be seekable.
Scan scan(QIODevice& device);
bool hasSignature(const QByteArray& start);

} // namespace Archive::Rar5
