/*
 * Brings order packages from the FTP server into the database and deletes from the server those
 * that were imported or already known. receive() lists the folder and passes each package to
 * receiveOne(), which downloads it, takes its SHA-256 and hands it to takeIn(); that checks the
 * register, keeps a copy and imports. reprocess() imports a kept copy again without consulting the
 * register. Transfers and file work go through the runner, while the register and the importer are
 * called outside it. A package that fails carries its reason in its own outcome, and the loop goes
 * on to the next.
 */
#include "exchange/ftp_order_receive.h"

#include "data/db_error.h"
#include "exchange/received_register.h"
#include "platform/core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

using Kind = FtpOrderReceive::PackageOutcome::Kind;

// An archive and its packets, with room for the headers.
const qint64 kMaxArchiveBytes = Archive::PackageReader::Limits{}.maxTotalBytes + (qint64(16) << 20);

} // namespace

QString FtpOrderReceive::keepCopy(const QString& path, const QString& copiesDir)
{
    const QString target = AppPaths::safeChild(copiesDir, QFileInfo(path).fileName());
    const QString partial = target + QStringLiteral(".copiando");
    // QFile::copy() refuses to overwrite, so a partial left by an interrupted copy would block
    // every later one.
    QFile::remove(partial);
    QFile src(path);
    if (!src.copy(partial))
        return QStringLiteral("NÃO FOI POSSÍVEL COPIAR PARA %1 (%2)").arg(copiesDir, src.errorString());
    // QFile::rename() does not replace a file either, so the older copy is removed first. The
    // final name thus appears only once the whole content has been written.
    if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return QStringLiteral("NÃO FOI POSSÍVEL SUBSTITUIR A CÓPIA %1").arg(target);
    }
    return {};
}

namespace {

QStringList namesOf(const QList<FtpOrderReceive::PackageOutcome>& all, const std::function<bool(const FtpOrderReceive::PackageOutcome&)>& pick,
                    bool withReason)
{
    QStringList out;
    // With a reason asked for, a failed removal is shown before the outcome's own reason.
    for (const auto& p : all)
        if (pick(p))
            out << (withReason ? p.name + QStringLiteral(": ") + (p.removeError.isEmpty() ? p.reason : p.removeError) : p.name);
    return out;
}

} // namespace

FtpOrderReceive::FtpOrderReceive(Net::FtpClient* ftp, QSqlDatabase main, PackageImporter& importer, QString workDir,
                                 QString copiesDir, Runner runner)
    : ftp_(ftp), main_(std::move(main)), importer_(importer), workDir_(std::move(workDir)),
      copiesDir_(std::move(copiesDir)), runner_(std::move(runner))
{
}

namespace {
void runThrough(const FtpOrderReceive::Runner& runner, const std::function<void()>& work)
{
    // The callers read variables filled by the work as soon as this returns, so a runner must come
    // back only when the work is finished.
    if (runner)
        runner(work);
    else
        work();
}
}

void FtpOrderReceive::run(const std::function<void()>& work) const
{
    runThrough(runner_, work);
}

bool FtpOrderReceive::isPackageName(const QString& name)
{
    // The length test keeps out the bare "ArqEnv.rar", while "ArqEnv1.rar" passes. Case matters,
    // and a name that safeBaseName() would change is not accepted, since the name becomes part of
    // local paths.
    return name.startsWith(QLatin1String("ArqEnv")) && name.endsWith(QLatin1String(".rar"))
        && name.size() > int(qstrlen("ArqEnv.rar")) && AppPaths::safeBaseName(name) == name;
}

bool FtpOrderReceive::prepareFolders(const QString& workDir, const QString& copiesDir, QString* error)
{
    for (const QString& dir : {workDir, copiesDir}) {
        if (!AppPaths::ensureDir(dir)) {
            *error = QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir);
            return false;
        }
    }
    // Leftovers of an earlier run go once both folders exist; subfolders are not touched.
    emptyFolder(workDir);
    return true;
}

bool FtpOrderReceive::ensureRegister(QSqlDatabase main, QString* error)
{
    try {
        ReceivedRegister::ensureTable(main);
    } catch (const DbError& e) {
        *error = e.logged();
        return false;
    }
    return true;
}

void FtpOrderReceive::emptyFolder(const QString& folder)
{
    QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(f);
}

Net::FtpResult FtpOrderReceive::listFolder(Net::FtpClient& ftp, const QString& folder, QList<Net::FtpEntry>* entries,
                                           const Runner& runner)
{
    Net::FtpResult r;
    runThrough(runner, [&] {
        // The folder change stays in effect on the connection, which is why receiveOne() can
        // download and remove by bare name.
        r = ftp.changeFolder(folder);
        if (r.ok())
            r = ftp.list(entries);
    });
    return r;
}

FtpOrderReceive::Report FtpOrderReceive::receive()
{
    Report report;
    // This comes before any contact with the server: without the register table there is no
    // telling which packages were already received.
    if (!ensureRegister(main_, &report.stopMessage))
        return report;
    if (!ftp_ || !ftp_->isConnected()) {
        report.notConnected = true;
        return report;
    }
    QList<Net::FtpEntry> entries;
    const Net::FtpResult listed = listFolder(*ftp_, QString::fromLatin1(kServerFolder), &entries, runner_);
    if (!listed.ok()) {
        report.stopMessage = listed.message;
        report.notConnected = !ftp_->isConnected();
        return report;
    }
    // Everything found is listed, including folders and other files; only names accepted by
    // isPackageName() are downloaded.
    for (const Net::FtpEntry& e : entries)
        report.listed << e.name;
    if (!ftp_->isConnected()) {
        report.notConnected = true;
        return report;
    }
    for (const Net::FtpEntry& e : entries)
        if (e.isFile() && isPackageName(e.name))
            report.packages << receiveOne(e.name);
    return report;
}

FtpOrderReceive::PackageOutcome FtpOrderReceive::receiveOne(const QString& name)
{
    PackageOutcome out;
    out.name = name;
    const QString local = AppPaths::safeChild(workDir_, name);
    QString sha;
    run([&] {
        const Net::FtpResult got = ftp_->download(name, local, kMaxArchiveBytes);
        if (!got.ok()) {
            out.reason = got.message;
            return;
        }
        QString why;
        // An empty hash is the one sign of failure after this block, whether the download or the
        // reading of the file failed; `reason` says which.
        sha = ReceivedRegister::sha256OfFile(local, &why);
        if (sha.isEmpty())
            out.reason = why;
    });
    if (sha.isEmpty())
        return out;
    out = takeIn(name, local, sha);
    // Only these two outcomes allow the deletion. A failed package, or one with an order imported
    // before, stays on the server.
    if (out.kind != Kind::Imported && out.kind != Kind::AlreadyReceived)
        return out;
    run([&] {
        const Net::FtpResult gone = ftp_->remove(name);
        // A failed deletion leaves the kind as it is. Once the register holds the hash, the next
        // receive finds the package already received and only tries the deletion again.
        if (!gone.ok())
            out.removeError = gone.message;
    });
    return out;
}

FtpOrderReceive::PackageOutcome FtpOrderReceive::takeIn(const QString& name, const QString& localPath)
{
    QString sha, why;
    run([&] { sha = ReceivedRegister::sha256OfFile(localPath, &why); });
    if (sha.isEmpty()) {
        PackageOutcome out;
        out.name = name;
        out.reason = why;
        return out;
    }
    // receiveOne() calls this overload directly, as it has the hash by then.
    return takeIn(name, localPath, sha);
}

FtpOrderReceive::PackageOutcome FtpOrderReceive::takeIn(const QString& name, const QString& local, const QString& sha)
{
    PackageOutcome out;
    out.name = name;
    bool before = false;
    try {
        // A package is known by its content, not its name: the same file renamed is still
        // recognised, and new content under an old name is imported.
        before = ReceivedRegister(main_).contains(ReceivedRegister::package(sha));
    } catch (const DbError& e) {
        out.reason = e.logged();
        return out;
    }
    if (before) {
        out.kind = Kind::AlreadyReceived;
    } else {
        Archive::PackagePackets packets;
        QString why;
        // The copy is kept before the import, and failing to keep it stops the package, so nothing
        // is imported here without a copy to reprocess from.
        run([&] { why = readAndKeep(local, name, &packets, true); });
        if (!why.isEmpty()) {
            out.reason = why;
            return out;
        }
        return importRead(name, sha, false, std::move(packets));
    }
    return out;
}

QString FtpOrderReceive::readAndKeep(const QString& localPath, const QString& name, Archive::PackagePackets* packets,
                                     bool keep)
{
    // The archive is read before it is copied, so one that cannot be read does not replace an
    // earlier copy of the same name.
    try {
        *packets = Archive::PackageReader::readFile(localPath, Archive::PackageReader::packageSuffix(name));
    } catch (const Archive::ArchiveError& e) {
        return e.message();
    }
    return keep ? keepCopy(localPath, copiesDir_) : QString();
}

FtpOrderReceive::PackageOutcome FtpOrderReceive::importRead(const QString& name, const QString& sha256, bool reprocess,
                                                            Archive::PackagePackets packets)
{
    PackageOutcome out;
    out.name = name;
    ReceivedPackage pkg;
    pkg.name = name;
    pkg.sha256 = sha256;
    pkg.origin = origin_;
    pkg.reprocess = reprocess;
    // The packets are moved, not duplicated, as a package can be large.
    pkg.packets = std::move(packets);
    PackageImportOutcome r;
    // Both exceptions become a refusal, so the switch below is the one place that decides the
    // outcome.
    try {
        r = importer_.importPackage(pkg);
    } catch (const DbError& e) {
        r = {PackageImportOutcome::Status::Refused, e.logged(), {}};
    } catch (const Archive::ArchiveError& e) {
        r = {PackageImportOutcome::Status::Refused, e.message(), {}};
    }
    out.log = r.log;
    switch (r.status) {
    case PackageImportOutcome::Status::Imported: out.kind = Kind::Imported; break;
    case PackageImportOutcome::Status::OrderImportedBefore: out.kind = Kind::OrderImportedBefore; break;
    case PackageImportOutcome::Status::Refused:
        out.kind = Kind::Failed;
        // A refusal without a reason gets a fixed text, so the report never shows a name followed
        // by nothing.
        out.reason = r.reason.isEmpty() ? QStringLiteral("PEDIDOS NÃO IMPORTADOS") : r.reason;
        break;
    }
    return out;
}

FtpOrderReceive::PackageOutcome FtpOrderReceive::reprocess(const QString& keptCopy)
{
    const QString name = QFileInfo(keptCopy).fileName();
    PackageOutcome out;
    out.name = name;
    const QString local = AppPaths::safeChild(workDir_, name);
    if (!ensureRegister(main_, &out.reason))
        return out;
    Archive::PackagePackets packets;
    QString sha, why;
    run([&] {
        // The work folder may still hold a file of this name, and QFile::copy() would then fail.
        // The import works from this second copy and leaves the kept one alone.
        QFile::remove(local);
        QFile src(keptCopy);
        if (!src.copy(local)) {
            why = QStringLiteral("NÃO FOI POSSÍVEL COPIAR PARA %1 (%2)").arg(workDir_, src.errorString());
            return;
        }
        sha = ReceivedRegister::sha256OfFile(local, &why);
        // No copy is kept, because the source is itself the kept one.
        if (!sha.isEmpty())
            why = readAndKeep(local, name, &packets, false);
    });
    if (!why.isEmpty()) {
        out.reason = why;
        return out;
    }
    // The true marks the package as reprocessed for the importer, which is how it learns that a
    // known hash is intended here.
    return importRead(name, sha, true, std::move(packets));
}

QString FtpOrderReceive::Report::summary() const
{
    const auto failed = [](const PackageOutcome& p) { return p.kind == Kind::Failed || !p.removeError.isEmpty(); };
    QStringList lines;
    const bool anyFailed = std::any_of(packages.begin(), packages.end(), failed);
    lines << (anyFailed ? QStringLiteral("NEM TODOS OS ARQUIVOS FORAM RECEBIDOS!!!!") : QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
    // Empty sections are left out with their titles. The conditions below exclude one another, so
    // a package appears at most once, and one imported and deleted appears in none.
    const auto section = [&](const QString& title, const QStringList& names) {
        if (names.isEmpty())
            return;
        lines << QString() << title;
        lines += names;
    };
    section(QStringLiteral("NÃO RECEBIDOS - FICAM NO SERVIDOR:"),
            namesOf(packages, [](const PackageOutcome& p) { return p.kind == Kind::Failed; }, true));
    section(QStringLiteral("IMPORTADOS, MAS NÃO APAGADOS NO SERVIDOR (SERÃO APAGADOS NO PRÓXIMO RECEBIMENTO):"),
            namesOf(packages, [](const PackageOutcome& p) { return p.kind != Kind::Failed && !p.removeError.isEmpty(); }, true));
    section(QStringLiteral("JÁ RECEBIDOS ANTES - APAGADOS NO SERVIDOR SEM IMPORTAR DE NOVO:"),
            namesOf(packages, [](const PackageOutcome& p) { return p.kind == Kind::AlreadyReceived && p.removeError.isEmpty(); }, false));
    section(QStringLiteral("COM PEDIDO JÁ IMPORTADO - FICAM NO SERVIDOR:"),
            namesOf(packages, [](const PackageOutcome& p) { return p.kind == Kind::OrderImportedBefore; }, false));
    return lines.join(u'\n');
}
