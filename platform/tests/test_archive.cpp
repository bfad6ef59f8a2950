/*
 * Checks the RAR writer and the package reader against each other and against outside tools.
 * Archives come from two sources: the writer itself, for the round trip and the refused names, and
 * the helpers here, which assemble RAR5 blocks by hand so that a single field, byte or block can
 * be made wrong. Most slots are driven by data rows that carry an archive and the outcome expected
 * of it. The refusal rows start from a complete set of five packets and change one thing, so the
 * reason reported can be tied to that change.
 */
#include "platform/archive/package_reader.h"
#include "platform/archive/rar5_format.h"
#include "platform/archive/rar_writer.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <archive.h>
#include <archive_entry.h>
#include <functional>

using Archive::ArchiveError;
using Archive::Packet;
using Archive::PackageReader;
namespace Rar5 = Archive::Rar5;

// Lets the enum travel as a column type through addColumn and QFETCH.
Q_DECLARE_METATYPE(Archive::ArchiveError::Reason)

namespace archive_cases {

// One suffix for the whole suite: names are built with it and the reader is given the same one,
// otherwise the packets would not be found.
const QString kSuffix = QStringLiteral("_17032024093005");

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
QByteArray pseudoRandomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(1234);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

// An entry as a forger lays it out: the writer's header code, with any field bent.
struct Forged {
    QByteArray name;
    QByteArray data;
    // Called once name, size, CRC and time are filled in, so it can override any of them; left
    // empty, the entry stays consistent.
    std::function<void(Rar5::FileFields&)> bend = {};
    bool withData = true; // false: the header claims data that is not there
};

// Without data the packet gets a short text ending in its own prefix, so a test can tell whether
// each packet came back under the right key.
Forged packetEntry(Packet p, const QByteArray& data = {})
{
    return {PackageReader::packetName(p, kSuffix).toUtf8(),
            data.isEmpty() ? "<DATAPACKET>" + PackageReader::prefix(p).toUtf8() : data};
}

// The entries follow the order of kPackets, and the rows below pick them by index: they expect
// Capa at 1, Cor at 2 and PerMul at 3. A change to that order would make them bend the wrong
// packet.
QList<Forged> fivePackets()
{
    QList<Forged> out;
    for (Packet p : Archive::kPackets)
        out << packetEntry(p);
    return out;
}

// Puts the blocks in file order: signature, main header, an optional extra block, each entry's
// header followed by its data, then the end block. Leaving out the end block imitates a file cut
// exactly between two blocks.
QByteArray forge(const QList<Forged>& entries, bool endBlock = true, const QByteArray& afterMain = {})
{
    QByteArray out(Rar5::kSignature, Rar5::kSignatureSize);
    out += Rar5::mainHeader();
    out += afterMain;
    for (const Forged& e : entries) {
        Rar5::FileFields f;
        f.name = e.name;
        // Size and CRC come from the real data before bend runs, so a mismatch in the result is
        // there on purpose.
        f.size = quint64(e.data.size());
        f.crc = Rar5::crc32(e.data);
        f.unixTime = 1710668000;
        if (e.bend)
            e.bend(f);
        out += Rar5::fileHeader(f);
        if (e.withData)
            out += e.data;
    }
    if (endBlock)
        out += Rar5::endHeader();
    return out;
}

// A file-system redirection extra record (a link to `target`).
QByteArray redirectionRecord(quint64 kind, const QByteArray& target)
{
    // The record body is built first because its size goes in front of it. For the target
    // "/etc/passwd" the four numbers take one byte each and the name 11, so the size written is 15
    // and the whole record is 16 bytes.
    QByteArray rec;
    Rar5::appendVint(rec, 5); // redirection
    Rar5::appendVint(rec, kind);
    Rar5::appendVint(rec, 0);
    Rar5::appendVint(rec, quint64(target.size()));
    rec += target;
    QByteArray out;
    Rar5::appendVint(out, quint64(rec.size()));
    return out + rec;
}

// Every entry libarchive reads from the archive, by name, with no package rule applied.
QMap<QString, QByteArray> libarchiveEntries(const QString& path, QString* error)
{
    // On failure the text goes to *error, which is left alone otherwise, so the caller passes an
    // empty string and tests it afterwards. An entry name met twice keeps the last data.
    QMap<QString, QByteArray> out;
    archive* a = archive_read_new();
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 1 << 16) != ARCHIVE_OK) {
        *error = QString::fromUtf8(archive_error_string(a));
        // The message belongs to the archive object and has to be copied before the object is
        // freed.
        archive_read_free(a);
        return out;
    }
    archive_entry* e = nullptr;
    int r;
    while ((r = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        QByteArray data;
        char buf[1 << 16];
        la_ssize_t n;
        // Zero marks the end of the entry and a negative value an error, so both leave the loop
        // and are told apart after it.
        while ((n = archive_read_data(a, buf, sizeof buf)) > 0)
            data.append(buf, qsizetype(n));
        if (n < 0)
            *error = QString::fromUtf8(archive_error_string(a));
        out.insert(QString::fromUtf8(archive_entry_pathname(e)), data);
    }
    // Any result but OK ends the loop, yet only EOF means that the archive was read to its end.
    if (r != ARCHIVE_EOF)
        *error = QString::fromUtf8(archive_error_string(a));
    archive_read_free(a);
    return out;
}

// Runs a tool of a declared package; a missing tool fails the test with what to install.
bool runArchiveTool(const QString& program, const QStringList& args, QByteArray* out, QString* why,
                    const QString& package)
{
    // With no out pointer the tool's output goes to the null device; its error stream stays
    // readable for the message in *why.
    QProcess p;
    if (!out)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        *why = QStringLiteral("%1 não está instalado (pacote %2, scripts/packages.txt)").arg(program, package);
        return false;
    }
    // A tool that asks something on its input, such as a password, meets the end of the stream
    // instead of waiting for the timeout.
    p.closeWriteChannel();
    // A timeout of two minutes, a crash and a non-zero exit code all count as failure.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// Hidden files are listed too, so a stray one left by a tool breaks the comparison with the
// expected map. A file that cannot be opened gets a marker text in place of its content.
// Subfolders are not entered.
QMap<QString, QByteArray> archiveFolderContents(const QString& dir)
{
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir + QLatin1Char('/') + name);
        out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)"));
    }
    return out;
}

// A sparse file: the header of one entry claiming `size` bytes that read as zeros.
void appendSparseEntry(QFile& f, const QByteArray& name, qint64 size, quint32 crc)
{
    // The seek moves past the end without writing, which leaves a hole. The file takes in that
    // hole only when something is written after it, so the caller has to follow with another
    // header or the end block.
    Rar5::FileFields h;
    h.name = name;
    h.size = quint64(size);
    h.crc = crc;
    f.write(Rar5::fileHeader(h));
    f.seek(f.pos() + size);
}

} // namespace archive_cases

using namespace archive_cases;

// The writer's archives read back whole by three independent readers, the package reader's
// checks on archives a forger made, and its size limits.
class TestArchive : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // The byte count in the second row is needed because a plain literal would end at its zero
    // byte. The 5 MB row fills the 64 KB buffer of libarchiveEntries 80 times, so reading in
    // pieces is covered as well.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x00", 1);
        QTest::newRow("5 MB") << pseudoRandomBytes(5 * 1024 * 1024);
    }
    // The content as the header packet, beside the four others.
    void roundTrip()
    {
        QFETCH(QByteArray, content);
        // Each row works in a folder of its own, "one byte" in one_byte, which keeps the file
        // count below valid.
        const QString folder = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/ArqEnv") + kSuffix + QStringLiteral(".rar");
        Archive::RarWriter w(path);
        QMap<QString, QByteArray> expected;
        for (Packet p : Archive::kPackets) {
            const QString name = PackageReader::packetName(p, kSuffix);
            const QByteArray data = p == Packet::Capa ? content : "<DATAPACKET " + name.toUtf8() + "/>";
            expected.insert(name, data);
            // Cor goes through addFile and the others through addData, so both ways in are tested
            // within one archive. The source is closed first so that its bytes are on disk when
            // the writer reads them.
            if (p == Packet::Cor) { // one entry from a file on disk
                const QString src = folder + QStringLiteral("/fonte.xml");
                QFile f(src);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(data);
                f.close();
                w.addFile(name, src);
            } else {
                w.addData(name, data);
            }
        }
        w.write();
        QVERIFY(QFile::exists(path));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2); // the archive and the source, no leftovers

        // our reader
        const Archive::PackagePackets got = PackageReader::readFile(path, kSuffix);
        for (Packet p : Archive::kPackets)
            QCOMPARE(got[p], expected.value(PackageReader::packetName(p, kSuffix)));

        // libarchive, every format on
        QString error;
        // Comparing whole maps also catches an entry too many or one that is missing, not just
        // wrong content.
        const QMap<QString, QByteArray> plain = libarchiveEntries(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(plain, expected);

        // bsdtar, extracting into a folder ("-O" pads an empty entry's output with garbage in
        // this libarchive)
        QString why;
        const QString bsdtarDir = folder + QStringLiteral("/bsdtar");
        QVERIFY(QDir().mkpath(bsdtarDir));
        QVERIFY2(runArchiveTool(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), path, QStringLiteral("-C"), bsdtarDir},
                                nullptr, &why, QStringLiteral("libarchive-tools")),
                 qPrintable(why));
        QCOMPARE(archiveFolderContents(bsdtarDir), expected);

        // The Unarchiver: its own RAR code checks every CRC, then extracts
        QByteArray listing;
        QVERIFY2(runArchiveTool(QStringLiteral("lsar"), {QStringLiteral("-t"), path}, &listing, &why,
                                QStringLiteral("unar")),
                 qPrintable(why));
        // Five is the number of packets stored; an entry that was skipped would change the line
        // even with no failure.
        QVERIFY2(listing.contains("5 passed, 0 failed"), listing.constData());
        const QString outDir = folder + QStringLiteral("/unar");
        // The -D option keeps unar from making an enclosing folder, so the files land directly in
        // outDir, the only level that archiveFolderContents reads.
        QVERIFY2(runArchiveTool(QStringLiteral("unar"),
                                {QStringLiteral("-q"), QStringLiteral("-D"), QStringLiteral("-o"), outDir, path},
                                nullptr, &why, QStringLiteral("unar")),
                 qPrintable(why));
        QCOMPARE(archiveFolderContents(outDir), expected);
    }

    // Each row holds a name that must not be stored, except the last: its two names are fine alone
    // and clash only when case is ignored.
    void writerRefusesNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("folder") << QStringList{QStringLiteral("sub/Capa.xml")};
        QTest::newRow("windows folder") << QStringList{QStringLiteral("sub\\Capa.xml")};
        QTest::newRow("parent") << QStringList{QStringLiteral("..")};
        QTest::newRow("drive") << QStringList{QStringLiteral("C:Capa.xml")};
        QTest::newRow("empty") << QStringList{QString()};
        QTest::newRow("control character") << QStringList{QStringLiteral("Capa\n.xml")};
        QTest::newRow("twice ignoring case") << QStringList{QStringLiteral("Capa.xml"), QStringLiteral("CAPA.XML")};
    }
    // A refused name leaves the older archive of that name as it was, and no temporary file.
    void writerRefusesNames()
    {
        QFETCH(QStringList, names);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ArqEnv_1.rar"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // A known content stands in for the older archive, so that even a truncated or rewritten
        // file would show.
        old.write("anterior");
        old.close();
        Archive::RarWriter w(path);
        for (const QString& n : names)
            w.addData(n, "x");
        // Only write is inside the try: addData has to accept the name, and the refusal is
        // expected when the archive is written.
        try {
            w.write();
            QFAIL("the writer took a name it cannot store");
        } catch (const ArchiveError& e) {
            QCOMPARE(e.reason(), ArchiveError::Reason::BadEntryName);
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("anterior"));
        // An exact list of names also shows a temporary file left beside the archive.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("ArqEnv_1.rar")});
    }

    // A source that cannot be read mid-way: the archive's name is left as it was.
    void writerFailureLeavesNothing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ArqEnv_2.rar"));
        Archive::RarWriter w(path);
        // The first entry is good and the second names a file that does not exist, so the failure
        // comes with valid content already queued.
        w.addData(QStringLiteral("Capa.xml"), "x");
        w.addFile(QStringLiteral("Cor.xml"), folder.filePath(QStringLiteral("sumiu.xml")));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, w.write());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    // Departures from the usual layout that the reader has to tolerate: packet names in upper
    // case, an unrelated plain file between two packets, and an entry whose header says it carries
    // no CRC.
    void accepts_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QList<Forged> upper = fivePackets();
        upper[1].name = upper[1].name.toUpper();
        QTest::newRow("names in other case") << forge(upper);
        QList<Forged> extra = fivePackets();
        extra.insert(2, Forged{"LEIAME.txt", "outro"});
        QTest::newRow("another plain file passed over") << forge(extra);
        QList<Forged> noCrc = fivePackets();
        noCrc[0].bend = [](Rar5::FileFields& f) { f.fileFlags &= ~quint64(Rar5::HasCrc32); };
        QTest::newRow("an entry without CRC field") << forge(noCrc);
    }
    // Getting the default text back for every packet shows that the extra file was not taken for
    // one of them and that no two were swapped.
    void accepts()
    {
        QFETCH(QByteArray, archive);
        const Archive::PackagePackets got = PackageReader::readBytes(archive, kSuffix);
        for (Packet p : Archive::kPackets)
            QCOMPARE(got[p], "<DATAPACKET>" + PackageReader::prefix(p).toUtf8());
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<ArchiveError::Reason>("reason");
        QTest::addColumn<QString>("named"); // what the message must name
        using R = ArchiveError::Reason;
        // The doubtful entry goes in at index 1, between valid packets, and the five packets stay
        // complete, so a missing one cannot be the reason for the refusal.
        const auto withEntry = [](Forged e) {
            QList<Forged> l = fivePackets();
            l.insert(1, e);
            return forge(l);
        };
        // Changes one packet in place before the archive is laid out, so a new name or bend still
        // passes through the normal header code.
        const auto withPacket = [](int index, const std::function<void(Forged&)>& change) {
            QList<Forged> l = fivePackets();
            change(l[index]);
            return forge(l);
        };
        QTest::newRow("folder part") << withEntry({"sub/LEIAME.txt", "x"}) << R::FolderInName << "sub/LEIAME.txt";
        QTest::newRow("windows folder part") << withEntry({"sub\\LEIAME.txt", "x"}) << R::FolderInName << "LEIAME.txt";
        QTest::newRow("packet in a folder")
            << withPacket(1, [](Forged& e) { e.name = "pasta/" + e.name; }) << R::FolderInName << "pasta/";
        QTest::newRow("parent") << withEntry({"../LEIAME.txt", "x"}) << R::ParentInName << "../LEIAME.txt";
        QTest::newRow("parent alone") << withEntry({"..", "x"}) << R::ParentInName << "..";
        QTest::newRow("absolute") << withEntry({"/tmp/LEIAME.txt", "x"}) << R::AbsoluteName << "/tmp/LEIAME.txt";
        QTest::newRow("drive") << withEntry({"C:LEIAME.txt", "x"}) << R::AbsoluteName << "C:LEIAME.txt";
        // The octal mode holds the Unix type bits of a symbolic link plus permissions 0777. The
        // host system is set along with it, since the attributes are to be read as a Unix mode.
        QTest::newRow("unix link by its mode") << withEntry({"LEIAME.txt", "/etc/passwd", [](Rar5::FileFields& f) {
                                                    f.hostOs = Rar5::Unix;
                                                    f.attributes = 0120777;
                                                }}) << R::Link << "LEIAME.txt";
        // Here the link is declared by the redirection record alone; the mode is left as it was
        // and the name is that of a real packet.
        QTest::newRow("packet as a link") << withPacket(1, [](Forged& e) {
            e.bend = [](Rar5::FileFields& f) { f.extra = redirectionRecord(1, "/etc/passwd"); };
        }) << R::Link << "Capa";
        QTest::newRow("hard link") << withEntry({"LEIAME.txt", {}, [](Rar5::FileFields& f) {
                                         f.extra = redirectionRecord(4, "Capa_x.xml");
                                     }}) << R::Link << "LEIAME.txt";
        // The flags are replaced, not added to, so the directory bit is the only one left. A
        // folder is expected under the same reason as links.
        QTest::newRow("folder entry") << withEntry({"pasta", {}, [](Rar5::FileFields& f) {
                                            f.fileFlags = Rar5::IsDirectory;
                                            f.attributes = 0x10;
                                        }}) << R::Link << "pasta";
        QList<Forged> four = fivePackets();
        four.removeAt(3);
        QTest::newRow("missing packet") << forge(four) << R::MissingPacket << "PerMul" + kSuffix + ".xml";
        QList<Forged> twice = fivePackets();
        // The copy differs in case and content from the packet at index 2, so the clash has to be
        // found by name, ignoring case.
        twice << Forged{twice[2].name.toLower(), "outra"};
        QTest::newRow("packet twice") << forge(twice) << R::DuplicatePacket << "cor";
        // The data is intact and only the lowest bit of the recorded CRC is flipped; the next row
        // does the reverse and alters the data under a correct CRC.
        QTest::newRow("CRC of the data")
            << withPacket(2, [](Forged& e) { e.bend = [](Rar5::FileFields& f) { f.crc ^= 1; }; }) << R::BadCrc << "Cor";
        QByteArray flipped = forge(fivePackets());
        // Offset 3 is the first T of the tag. One byte is swapped for another, so sizes and block
        // positions still fit and only the checksum can tell.
        flipped[flipped.indexOf("<DATAPACKET>Capa") + 3] = 'x';
        QTest::newRow("a data byte changed") << flipped << R::BadCrc << "Capa";
        QByteArray header = forge(fivePackets());
        // The suffix begins with an underscore, so this search finds PerMul and not PerMulFin. The
        // byte changed lies in the name inside the header.
        header[header.indexOf("PerMul_") + 2] = 'X';
        QTest::newRow("a header byte changed") << header << R::BadCrc << "";
        const QByteArray whole = forge(fivePackets());
        // Keeps four bytes of the Cor data, "<DAT", fewer than its header announces. The next row
        // stops just before a name, so there the header itself is incomplete.
        QTest::newRow("cut in the data") << whole.left(whole.indexOf("<DATAPACKET>Cor") + 4) << R::Truncated << "";
        QTest::newRow("cut in a header") << whole.left(whole.indexOf("PerMul_")) << R::Truncated << "";
        // All five packets are whole here, yet the package has to be refused: without the end
        // block nothing shows that the file is complete.
        QTest::newRow("no end block") << forge(fivePackets(), false) << R::Truncated << "";
        QTest::newRow("last byte missing") << whole.left(whole.size() - 1) << R::Truncated << "";
        QByteArray encryptionBlock;
        // The block comes before the first entry. No entry is encrypted, so the refusal has to
        // come from meeting this block.
        Rar5::appendVint(encryptionBlock, 0);
        QTest::newRow("encrypted headers")
            << forge(fivePackets(), true, Rar5::blockHeader(Rar5::EncryptionBlock, encryptionBlock))
            << R::Encrypted << "";
        // The length is given because the bytes include zeros, which would end a plain literal
        // early.
        QTest::newRow("zip file") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << R::Unreadable << "";
        QTest::newRow("empty file") << QByteArray() << R::Unreadable << "";
        // A valid signature makes it a RAR file that stops too soon, hence Truncated where the two
        // rows above expect Unreadable.
        QTest::newRow("signature only") << QByteArray(Rar5::kSignature, Rar5::kSignatureSize) << R::Truncated << "";
    }
    void refuses()
    {
        QFETCH(QByteArray, archive);
        QFETCH(ArchiveError::Reason, reason);
        QFETCH(QString, named);
        try {
            PackageReader::readBytes(archive, kSuffix);
            // Reached only if readBytes did not throw; QFAIL records the failure and leaves the
            // slot.
            QFAIL("the package was accepted");
        } catch (const ArchiveError& e) {
            QCOMPARE(e.reason(), reason);
            QVERIFY2(e.message().startsWith(QStringLiteral("PACOTE RECUSADO - ")), qPrintable(e.message()));
            // Case is ignored because the rows do not agree on it: the duplicated packet is given
            // as "cor", the one with a bad CRC as "Cor".
            QVERIFY2(e.message().contains(named, Qt::CaseInsensitive), qPrintable(e.message()));
        }
    }

    // The limits as the package reader applies them by default, on sparse files (the data reads
    // as zeros and costs no disk): one entry over 64 MB, 256 MB in all, and exactly 64 MB taken.
    void sizeLimits_data()
    {
        QTest::addColumn<QList<qint64>>("extraSizes"); // entries besides the packets
        QTest::addColumn<qint64>("capaSize");
        QTest::addColumn<int>("reason"); // -1: accepted
        const qint64 mb = 1 << 20;
        // The limit is inclusive: exactly 64 MB passes and one byte more, in the next row, does
        // not.
        QTest::newRow("packet of 64 MB") << QList<qint64>{} << 64 * mb << -1;
        QTest::newRow("packet over 64 MB") << QList<qint64>{} << 64 * mb + 1 << int(ArchiveError::Reason::EntryTooLarge);
        QTest::newRow("other entry over 64 MB") << QList<qint64>{64 * mb + 1} << qint64(0) << int(ArchiveError::Reason::EntryTooLarge);
        // No entry here breaks its own limit, but 4 x 60 + 17 makes 257 MB, one over the total.
        QTest::newRow("over 256 MB in all") << QList<qint64>{60 * mb, 60 * mb, 60 * mb, 60 * mb} << 17 * mb
                                            << int(ArchiveError::Reason::TotalTooLarge);
    }
    void sizeLimits()
    {
        QFETCH(QList<qint64>, extraSizes);
        QFETCH(qint64, capaSize);
        QFETCH(int, reason);
        const QString path = dir_.filePath(QStringLiteral("grande.rar"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(Rar5::kSignature, Rar5::kSignatureSize));
        f.write(Rar5::mainHeader());
        // The CRC of these entries is written as 0 without being computed, since the rows that
        // have them expect a refusal for size.
        for (int i = 0; i < extraSizes.size(); ++i)
            appendSparseEntry(f, "extra" + QByteArray::number(i) + ".bin", extraSizes[i], 0);
        // Capa needs a true CRC because one row expects it to be accepted. The zeros are therefore
        // built in memory once, up to 64 MB and one byte, although the file on disk holds only a
        // hole.
        const QByteArray zeros(capaSize, '\0');
        appendSparseEntry(f, PackageReader::packetName(Packet::Capa, kSuffix).toUtf8(), capaSize, Rar5::crc32(zeros));
        // The remaining packets are empty, and the CRC-32 of no bytes is 0, so these headers are
        // correct as they stand.
        for (Packet p : Archive::kPackets)
            if (p != Packet::Capa)
                appendSparseEntry(f, PackageReader::packetName(p, kSuffix).toUtf8(), 0, 0);
        f.write(Rar5::endHeader());
        f.close();
        try {
            const Archive::PackagePackets got = PackageReader::readFile(path, kSuffix);
            // Fails when the reader takes a package that should have been refused, because the row
            // then holds a reason and not -1.
            QCOMPARE(reason, -1);
            QCOMPARE(got[Packet::Capa].size(), capaSize);
        } catch (const ArchiveError& e) {
            // An accepted row that throws fails here too, as -1 matches no reason.
            QCOMPARE(int(e.reason()), reason);
        }
        QFile::remove(path);
    }

    // The suffix is the name with the first "ArqEnv" and the first ".rar" removed, matching case.
    // "ArqEnvArqEnv_1.rar.rar" loses one of each and becomes "ArqEnv_1.rar"; an upper-case name
    // has neither and comes back whole.
    void packageSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("package") << "ArqEnv_17032024093005.rar" << "_17032024093005";
        QTest::newRow("first of each only") << "ArqEnvArqEnv_1.rar.rar" << "ArqEnv_1.rar";
        QTest::newRow("with case") << "ARQENV_1.RAR" << "ARQENV_1.RAR";
    }
    void packageSuffix()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QCOMPARE(PackageReader::packageSuffix(name), suffix);
        // The suffix goes into packet names unchanged, so the first row gives
        // PerMulFin_17032024093005.xml. This ties the two functions together: a package's name
        // alone decides which packets are looked for.
        QCOMPARE(PackageReader::packetName(Packet::PerMulFin, PackageReader::packageSuffix(name)),
                 QStringLiteral("PerMulFin") + suffix + QStringLiteral(".xml"));
    }
};

KQ_REGISTER_TEST(TestArchive, "test_archive");
#include "test_archive.moc"
