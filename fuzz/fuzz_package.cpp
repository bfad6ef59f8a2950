// The order package reader on arbitrary bytes: it must refuse with an ArchiveError or give the
// five packets, each within its limit.
#include "platform/archive/package_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Archive::PackageReader::Limits lim;
    lim.maxEntryBytes = 1 << 20;
    lim.maxTotalBytes = 4 << 20;
    try {
        const Archive::PackagePackets p = Archive::PackageReader::readBytes(bytes, QStringLiteral("_01022024101112"), lim);
        qint64 total = 0;
        for (const QByteArray& b : p.bytes) {
            if (b.size() > lim.maxEntryBytes)
                std::abort();
            total += b.size();
        }
        if (total > lim.maxTotalBytes)
            std::abort();
    } catch (const Archive::ArchiveError&) {
        return 0; // the refusal is the reader\'s answer to bad bytes: the outcome sought
    }
    return 0;
}
