/*
 * Writes a store-only RAR 5 archive in one forward pass: signature, main header, a header and the
 * raw bytes for each entry, then the end header. addFile and addData only queue entries; write()
 * checks the names, then reads the sources and produces the output. A header goes before its data
 * yet carries the size and CRC32, so a file on disk is read twice, once to measure it and once to
 * copy it, and the two readings are compared. Failures found on the way are thrown before the
 * commit.
 */
#include "platform/archive/rar_writer.h"

#include "platform/archive/rar5_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace Archive {
namespace {

constexpr qint64 kChunk = 1 << 20;

[[noreturn]] void writeFailed(const QString& path, const QString& why)
{
    throw ArchiveError(ArchiveError::Reason::WriteFailed,
                       QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O ARQUIVO %1: %2")
                           .arg(QDir::toNativeSeparators(path), why));
}

quint32 unixTime(const QDateTime& t)
{
    // An invalid date becomes the current time. The result is clamped to the 32-bit field: a date
    // in 1969 gives 0 and one beyond 2106 gives 0xFFFFFFFF, where a plain cast would wrap round.
    const qint64 s = (t.isValid() ? t : QDateTime::currentDateTimeUtc()).toSecsSinceEpoch();
    return quint32(qBound<qint64>(0, s, 0xFFFFFFFFLL));
}

// Size and CRC32 of a file, read in chunks.
void measureFile(const QString& path, quint64* size, quint32* crc)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        writeFailed(path, f.errorString());
    *size = 0;
    *crc = 0;
    QByteArray buf;
    while (!(buf = f.read(kChunk)).isEmpty()) {
        *crc = Rar5::crc32(buf, *crc);
        *size += quint64(buf.size());
    }
    // read() returns an empty array both at the end and on an error, so only this test tells a
    // complete file from one that stopped being readable.
    if (f.error() != QFileDevice::NoError)
        writeFailed(path, f.errorString());
}

} // namespace

bool RarWriter::isBareName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

void RarWriter::addFile(const QString& entryName, const QString& sourcePath)
{
    // The modification time is taken now, the content only in write(). A non-empty source path is
    // what makes write() read a file instead of the bytes held in the entry.
    entries_.append({entryName, sourcePath, {}, QFileInfo(sourcePath).lastModified()});
}

void RarWriter::addData(const QString& entryName, const QByteArray& data, const QDateTime& modified)
{
    entries_.append({entryName, {}, data, modified});
}

void RarWriter::write() const
{
    QSet<QString> seen;
    for (const Entry& e : entries_) {
        if (!isBareName(e.name))
            throw ArchiveError(ArchiveError::Reason::BadEntryName,
                               QStringLiteral("NOME INVÁLIDO PARA O PACOTE: \"%1\"").arg(e.name));
        // Case folding gives "Pedido.txt" and "PEDIDO.TXT" one key, since both would extract to
        // the same file on Windows.
        const QString key = e.name.toCaseFolded();
        if (seen.contains(key))
            throw ArchiveError(ArchiveError::Reason::BadEntryName,
                               QStringLiteral("O ARQUIVO \"%1\" FOI POSTO DUAS VEZES NO PACOTE").arg(e.name));
        seen.insert(key);
    }

    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        writeFailed(path_, out.errorString());
    auto put = [&](const QByteArray& bytes) {
        if (out.write(bytes) != bytes.size())
            writeFailed(path_, out.errorString());
    };
    put(QByteArray(Rar5::kSignature, Rar5::kSignatureSize));
    put(Rar5::mainHeader());
    for (const Entry& e : entries_) {
        Rar5::FileFields f;
        f.name = e.name.toUtf8();
        f.unixTime = unixTime(e.modified);
        if (e.sourcePath.isEmpty()) {
            f.size = quint64(e.data.size());
            f.crc = Rar5::crc32(e.data);
            put(Rar5::fileHeader(f));
            put(e.data);
            continue;
        }
        measureFile(e.sourcePath, &f.size, &f.crc);
        put(Rar5::fileHeader(f));
        QFile src(e.sourcePath);
        if (!src.open(QIODevice::ReadOnly))
            writeFailed(e.sourcePath, src.errorString());
        quint64 copied = 0;
        quint32 crc = 0;
        QByteArray buf;
        // Never asks for more than the header promised: 2.5 MiB measured means requests of 1, 1
        // and 0.5 MiB. A file that grew is then caught by atEnd(), one that shrank by the count,
        // and one rewritten at equal length by the CRC.
        while (copied < f.size && !(buf = src.read(qMin<qint64>(kChunk, qint64(f.size - copied)))).isEmpty()) {
            crc = Rar5::crc32(buf, crc);
            copied += quint64(buf.size());
            put(buf);
        }
        // A file that changed between the two readings would give a header that lies.
        if (copied != f.size || crc != f.crc || !src.atEnd())
            writeFailed(e.sourcePath, QStringLiteral("o arquivo mudou enquanto era gravado"));
    }
    put(Rar5::endHeader());
    // Until this succeeds the bytes are only in the temporary file; an exception above destroys
    // `out` uncommitted, which discards them.
    if (!out.commit())
        writeFailed(path_, out.errorString());
}

} // namespace Archive
