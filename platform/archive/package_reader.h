#pragma once
#include "platform/archive/archive_error.h"

#include <QByteArray>
#include <QString>
#include <array>

// Reads the five order data packets of an order package (a RAR archive, whichever archiver wrote
// it) in memory. The whole archive is refused, with the reason as the user's text, when any
// entry has a folder in its name, "..", an absolute name, is a link (or anything but a plain
// file) or is encrypted, when a packet is missing or present twice, when an entry's CRC does not
// match or the archive is cut short, or when an entry or the whole passes its size limit. No name
// from the archive ever becomes a path: the packets are found by the names the package's suffix
// gives, ignoring case, and other plain entries are passed over unread.
namespace Archive {

enum class Packet { Cliente, Capa, Cor, PerMul, PerMulFin };
inline constexpr std::array<Packet, 5> kPackets{Packet::Cliente, Packet::Capa, Packet::Cor,
                                                Packet::PerMul, Packet::PerMulFin};

struct PackagePackets {
    QString suffix;
    std::array<QByteArray, 5> bytes;
    const QByteArray& operator[](Packet p) const { return bytes[size_t(p)]; }
    QByteArray& operator[](Packet p) { return bytes[size_t(p)]; }
};

class PackageReader {
public:
    struct Limits {
        qint64 maxEntryBytes = qint64(64) << 20;
        qint64 maxTotalBytes = qint64(256) << 20;
    };

    // "Cliente", "Capa", "Cor", "PerMul", "PerMulFin".
    static QString prefix(Packet p);
    // prefix + suffix + ".xml".
    static QString packetName(Packet p, const QString& suffix);
    // The name with its first "ArqEnv" removed and then its first ".rar" (both with case):
    // "ArqEnv_01022024101112.rar" gives "_01022024101112".
    static QString packageSuffix(const QString& archiveName);

    // Both throw ArchiveError with the reason and the text to show.
    static PackagePackets readFile(const QString& archivePath, const QString& suffix, const Limits& limits);
    static PackagePackets readFile(const QString& archivePath, const QString& suffix)
    {
        return readFile(archivePath, suffix, Limits{});
    }
    static PackagePackets readBytes(const QByteArray& archive, const QString& suffix, const Limits& limits);
    static PackagePackets readBytes(const QByteArray& archive, const QString& suffix)
    {
        return readBytes(archive, suffix, Limits{});
    }
};

} // namespace Archive
