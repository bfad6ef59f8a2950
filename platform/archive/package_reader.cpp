/*
 * Loads the five packets of a package into memory, or throws ArchiveError at the first thing
 * wrong. A RAR 5 archive is gone through twice: checkBlocks() lists its file blocks and CRCs, then
 * libarchive unpacks the entries, and both listings must agree in names, order and count. The
 * older RAR format is left to libarchive alone. readFile() and readBytes() differ only in how they
 * hand the data over; readArchive() does the work for both.
 */
#include "platform/archive/package_reader.h"

#include "platform/archive/rar5_format.h"

#include <QBuffer>
#include <QFile>
#include <archive.h>
#include <archive_entry.h>
#include <functional>
#include <memory>
#include <optional>

namespace Archive {
namespace {

using Reason = ArchiveError::Reason;

// Gives each refusal the same opening words. Being [[noreturn]], it lets checkBlocks() end on a
// call to it without a return value.
[[noreturn]] void refuse(Reason reason, const QString& why)
{
    throw ArchiveError(reason, QStringLiteral("PACOTE RECUSADO - ") + why);
}

// An entry's name as the user may see it: no control characters, not endless.
QString shown(const QString& name)
{
    QString s;
    for (const QChar c : name)
        s += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QLatin1Char('?') : c;
    // The result has at most 120 characters: a name of 200 keeps its first 117 and gets three
    // dots.
    return s.size() > 120 ? s.left(117) + QStringLiteral("...") : s;
}

void checkName(const QString& name)
{
    if (name.isEmpty())
        refuse(Reason::Unreadable, QStringLiteral("HÁ UM ARQUIVO SEM NOME NO PACOTE"));
    // A drive letter counts as absolute even without a slash after it, as in "C:a.xml".
    const bool drive = name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || drive)
        refuse(Reason::AbsoluteName,
               QStringLiteral("O ARQUIVO \"%1\" TEM CAMINHO ABSOLUTO NO NOME").arg(shown(name)));
    // Backslashes count as separators too, so "dir\a.xml" has two parts. Whole parts are compared
    // with "..", so "a..b.xml" passes. The order of the tests picks the reason: "../a.xml" is
    // reported for its "..", not for its folder.
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        refuse(Reason::ParentInName, QStringLiteral("O ARQUIVO \"%1\" TEM \"..\" NO NOME").arg(shown(name)));
    if (parts.size() > 1)
        refuse(Reason::FolderInName, QStringLiteral("O ARQUIVO \"%1\" TEM PASTA NO NOME").arg(shown(name)));
}

// libarchive says what went wrong only in its text.
[[noreturn]] void libarchiveFailure(archive* a, const QString& entry)
{
    // The error text can be null, for example when opening failed before libarchive recorded an
    // error; it then counts as empty and ends in the Unreadable refusal below.
    const QString text = QString::fromUtf8(archive_error_string(a) ? archive_error_string(a) : "");
    const QString lower = text.toLower();
    const QString where = entry.isEmpty() ? QString() : QStringLiteral(" (ARQUIVO \"%1\")").arg(shown(entry));
    if (lower.contains(QLatin1String("checksum")) || lower.contains(QLatin1String("crc")))
        refuse(Reason::BadCrc, QStringLiteral("O PACOTE ESTÁ CORROMPIDO: O CRC NÃO CONFERE") + where);
    if (lower.contains(QLatin1String("truncat")) || lower.contains(QLatin1String("premature"))
        || lower.contains(QLatin1String("unexpected end")) || lower.contains(QLatin1String("i/o error")))
        refuse(Reason::Truncated, QStringLiteral("O PACOTE ESTÁ INCOMPLETO (CORTADO)") + where);
    if (lower.contains(QLatin1String("encrypt")) || lower.contains(QLatin1String("password")))
        refuse(Reason::Encrypted, QStringLiteral("O PACOTE ESTÁ PROTEGIDO POR SENHA"));
    refuse(Reason::Unreadable, QStringLiteral("O ARQUIVO NÃO É UM PACOTE LEGÍVEL (%1)").arg(shown(text)) + where);
}

// Lets unique_ptr free the reader on each way out, including the exceptions thrown by refuse().
struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};

// libarchive checks neither the CRC32 of stored RAR 5 data nor that the archive reaches its end
// block: our own walk over the blocks gives both.
std::optional<Rar5::Scan> checkBlocks(QIODevice& device)
{
    // peek() leaves the position where it was. Only the RAR 5 signature leads to the block walk.
    const QByteArray start = device.peek(Rar5::kSignatureSize);
    if (!Rar5::hasSignature(start)) {
        // The length is given because the signature ends in a zero byte, which would otherwise be
        // lost as a string terminator.
        if (!start.startsWith(QByteArray("Rar!\x1A\x07\x00", 7)))
            refuse(Reason::Unreadable, QStringLiteral("O ARQUIVO NÃO É UM PACOTE RAR"));
        return std::nullopt; // the older format: libarchive checks its CRCs
    }
    Rar5::Scan scan = Rar5::scan(device);
    using S = Rar5::Scan::Status;
    switch (scan.status) {
    case S::Whole: return scan;
    case S::Truncated: refuse(Reason::Truncated, QStringLiteral("O PACOTE ESTÁ INCOMPLETO (CORTADO)"));
    case S::BadHeaderCrc: refuse(Reason::BadCrc, QStringLiteral("O PACOTE ESTÁ CORROMPIDO: O CRC NÃO CONFERE"));
    case S::Encrypted: refuse(Reason::Encrypted, QStringLiteral("O PACOTE ESTÁ PROTEGIDO POR SENHA"));
    case S::MultiVolume: refuse(Reason::Unreadable, QStringLiteral("O PACOTE ESTÁ DIVIDIDO EM VOLUMES"));
    case S::Malformed: break;
    }
    refuse(Reason::Unreadable, QStringLiteral("O ARQUIVO NÃO É UM PACOTE LEGÍVEL"));
}

PackagePackets readArchive(QIODevice& device, const std::function<int(archive*)>& open,
                           const QString& suffix, const PackageReader::Limits& limits)
{
    const std::optional<Rar5::Scan> blocks = checkBlocks(device);
    // Counts the entries libarchive returns, those passed over included, since the block list
    // holds them as well.
    qsizetype fileIndex = 0;
    const auto inconsistent = [] {
        refuse(Reason::Unreadable, QStringLiteral("O ARQUIVO NÃO É UM PACOTE LEGÍVEL (BLOCOS INCOERENTES)"));
    };
    std::unique_ptr<archive, ArchiveFree> handle(archive_read_new());
    archive* a = handle.get();
    if (!a)
        refuse(Reason::Unreadable, QStringLiteral("SEM MEMÓRIA PARA LER O PACOTE"));
    archive_read_support_format_rar5(a);
    archive_read_support_format_rar(a);
    if (open(a) != ARCHIVE_OK)
        libarchiveFailure(a, {});

    PackagePackets out;
    out.suffix = suffix;
    std::array<bool, 5> found{};
    qint64 total = 0;
    const auto tooLargeTotal = [&] {
        refuse(Reason::TotalTooLarge, QStringLiteral("O PACOTE PASSA DE %1 MB").arg(limits.maxTotalBytes >> 20));
    };
    for (;;) {
        archive_entry* e = nullptr;
        // libarchive's codes are negative and fall as they get worse: ARCHIVE_WARN itself is let
        // through, ARCHIVE_FAILED and ARCHIVE_FATAL are refused.
        const int r = archive_read_next_header(a, &e);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            libarchiveFailure(a, {});
        // The UTF-8 form is null when the name cannot be converted; the raw bytes are then read in
        // the local encoding. If both are null the name is empty and checkName() refuses it.
        const char* utf8 = archive_entry_pathname_utf8(e);
        const char* raw = archive_entry_pathname(e);
        const QString name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        checkName(name);
        const Rar5::ScannedFile* block = nullptr;
        if (blocks) {
            if (fileIndex >= blocks->files.size() || blocks->files[fileIndex].name != name.toUtf8())
                inconsistent();
            block = &blocks->files[fileIndex];
        }
        ++fileIndex;
        if (archive_entry_filetype(e) != AE_IFREG || archive_entry_symlink(e) || archive_entry_hardlink(e))
            refuse(Reason::Link,
                   QStringLiteral("\"%1\" NÃO É UM ARQUIVO COMUM (PASTA OU ATALHO)").arg(shown(name)));
        if (archive_entry_is_encrypted(e))
            refuse(Reason::Encrypted, QStringLiteral("O PACOTE ESTÁ PROTEGIDO POR SENHA"));
        // -1 marks an entry that declares no size; its bytes are counted while they are read.
        const qint64 declared = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
        const auto tooLargeEntry = [&] {
            refuse(Reason::EntryTooLarge, QStringLiteral("O ARQUIVO \"%1\" PASSA DE %2 MB")
                                              .arg(shown(name))
                                              .arg(limits.maxEntryBytes >> 20));
        };
        if (declared > limits.maxEntryBytes)
            tooLargeEntry();
        // Entries that are passed over count as well. With the default limits, five entries of 60
        // MB each fit the 64 MB entry limit, but the fifth brings the total to 300 MB, over 256.
        if (declared > 0 && (total += declared) > limits.maxTotalBytes)
            tooLargeTotal();

        int which = -1;
        // The enum's values run from 0 to 4 in declaration order and index both found and
        // out.bytes.
        for (Packet p : kPackets)
            if (name.compare(PackageReader::packetName(p, suffix), Qt::CaseInsensitive) == 0)
                which = int(p);
        if (which < 0)
            continue; // passed over unread
        // Names match without regard to case, so two entries that differ only in case are
        // duplicates.
        if (found[size_t(which)])
            refuse(Reason::DuplicatePacket,
                   QStringLiteral("O ARQUIVO \"%1\" APARECE MAIS DE UMA VEZ").arg(shown(name)));
        found[size_t(which)] = true;

        QByteArray& data = out.bytes[size_t(which)];
        char buf[64 * 1024];
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
            if (n == 0)
                break;
            if (n < 0)
                libarchiveFailure(a, name);
            // Checked before appending, so a packet never grows past the limit in memory, whatever
            // size its header declared.
            if (data.size() + n > limits.maxEntryBytes)
                tooLargeEntry();
            // Declared sizes were added to the total above; adding only undeclared ones here
            // avoids counting an entry twice.
            if (declared < 0 && (total += n) > limits.maxTotalBytes)
                tooLargeTotal();
            data.append(buf, qsizetype(n));
        }
        if (declared >= 0 && data.size() != declared)
            refuse(Reason::Truncated,
                   QStringLiteral("O PACOTE ESTÁ INCOMPLETO (CORTADO) (ARQUIVO \"%1\")").arg(shown(name)));
        // The CRC is taken over the unpacked bytes. The older format has no block here and skips
        // this test.
        if (block && block->hasCrc() && Rar5::crc32(data) != block->crc)
            refuse(Reason::BadCrc, QStringLiteral("O ARQUIVO \"%1\" ESTÁ CORROMPIDO: O CRC NÃO CONFERE").arg(shown(name)));
    }
    // The loop catches an entry the block walk did not list; this catches the opposite, libarchive
    // stopping before the list ends.
    if (blocks && fileIndex != blocks->files.size())
        inconsistent();
    for (Packet p : kPackets)
        if (!found[size_t(p)])
            refuse(Reason::MissingPacket,
                   QStringLiteral("FALTA O ARQUIVO \"%1\"").arg(PackageReader::packetName(p, suffix)));
    return out;
}

} // namespace

QString PackageReader::prefix(Packet p)
{
    switch (p) {
    case Packet::Cliente: return QStringLiteral("Cliente");
    case Packet::Capa: return QStringLiteral("Capa");
    case Packet::Cor: return QStringLiteral("Cor");
    case Packet::PerMul: return QStringLiteral("PerMul");
    case Packet::PerMulFin: return QStringLiteral("PerMulFin");
    }
    return {};
}

QString PackageReader::packetName(Packet p, const QString& suffix)
{
    return prefix(p) + suffix + QStringLiteral(".xml");
}

QString PackageReader::packageSuffix(const QString& archiveName)
{
    QString s = archiveName;
    // Both texts are searched for anywhere in the name, and the counts 6 and 4 are their lengths.
    // A name with neither comes back unchanged.
    const qsizetype at = s.indexOf(QLatin1String("ArqEnv"));
    if (at >= 0)
        s.remove(at, 6);
    const qsizetype ext = s.indexOf(QLatin1String(".rar"));
    if (ext >= 0)
        s.remove(ext, 4);
    return s;
}

PackagePackets PackageReader::readFile(const QString& archivePath, const QString& suffix, const Limits& limits)
{
    QFile file(archivePath);
    // One descriptor for the block walk and for libarchive, so both read the same file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        refuse(Reason::Unreadable, QStringLiteral("NÃO FOI POSSÍVEL ABRIR O ARQUIVO (%1)").arg(file.errorString()));
    return readArchive(file, [&](archive* a) {
        // The block walk has moved the position, so it goes back to the start first. Unbuffered
        // mode matters here: libarchive reads the raw descriptor, whose offset must follow seek().
        // A failed seek is reported as a failed open.
        return file.seek(0) ? archive_read_open_fd(a, file.handle(), 64 * 1024) : ARCHIVE_FATAL;
    },
                       suffix, limits);
}

PackagePackets PackageReader::readBytes(const QByteArray& bytes, const QString& suffix, const Limits& limits)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The buffer serves only the block walk; libarchive reads the caller's bytes directly, and is
    // done with them before this returns.
    return readArchive(buffer, [&](archive* a) {
        return archive_read_open_memory(a, bytes.constData(), size_t(bytes.size()));
    },
                       suffix, limits);
}

} // namespace Archive
