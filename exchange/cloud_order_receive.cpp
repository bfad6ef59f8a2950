/*
 * Copies the cloud folder's files into the work folder, passes each package to take_ and deletes
 * from the cloud folder those that came out as imported or already received. Copying and emptying
 * go through the runner when there is one; the package loop and its deletions are called directly.
 * Trouble with a single file is collected in the report and the others go on, while a failure to
 * prepare the register or the folders ends the receive at once. summary() words the result from
 * the collected outcomes.
 */
#include "exchange/cloud_order_receive.h"

#include "data/db_error.h"
#include "exchange/cloud_order_folder.h"
#include "exchange/received_register.h"
#include "platform/core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using Kind = FtpOrderReceive::PackageOutcome::Kind;

QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

// take_ is the last member, so work_, copies_, runner_ and main_ are already set when it is built.
// runner_ and main_ copy their parameters because take_ moves from them afterwards.
CloudOrderReceive::CloudOrderReceive(QString cloudFolder, QSqlDatabase main, PackageImporter& importer, QString workDir,
                                     QString copiesDir, FtpOrderReceive::Runner runner)
    : cloud_(std::move(cloudFolder)), work_(std::move(workDir)), copies_(std::move(copiesDir)), runner_(runner), main_(main),
      take_(nullptr, std::move(main), importer, work_, copies_, std::move(runner))
{
    take_.setOrigin(QString::fromLatin1(kOrigin));
}

CloudOrderReceive::Report CloudOrderReceive::receive()
{
    Report report;
    if (!FtpOrderReceive::ensureRegister(main_, &report.stopMessage) ||
        !FtpOrderReceive::prepareFolders(work_, copies_, &report.stopMessage))
        return report;
    const auto run = [this](const std::function<void()>& work) { runner_ ? runner_(work) : work(); };
    run([&] {
        for (const QString& name : filesOf(cloud_)) {
            const QString target = AppPaths::safeChild(work_, name);
            // QFile::copy does not overwrite, so without this check a kept file would be reported
            // as a copy error.
            if (QFileInfo::exists(target))
                continue;
            if (!QFile::copy(AppPaths::safeChild(cloud_, name), target))
                report.copyErrors << QStringLiteral("Erro ao copiar  para ") + QDir::toNativeSeparators(target);
        }
    });
    // The names come from the work folder: a package that could not be copied is not met here and
    // stays in the cloud folder.
    for (const QString& name : filesOf(work_)) {
        if (!CloudOrderFolder::isPackageName(name))
            continue;
        FtpOrderReceive::PackageOutcome out = take_.takeIn(name, AppPaths::safeChild(work_, name));
        report.log += out.log;
        // A failed package keeps its cloud file, so a later receive can try it again.
        if (out.kind == Kind::Imported || out.kind == Kind::AlreadyReceived) {
            QFile source(AppPaths::safeChild(cloud_, name));
            // A source that is already gone counts as deleted. A failed deletion fills removeError
            // but leaves the kind as it was.
            if (source.exists() && !source.remove())
                out.removeError = QStringLiteral("NÃO FOI POSSÍVEL APAGAR %1 (%2)").arg(source.fileName(), source.errorString());
        }
        report.packages << out;
    }
    run([&] { FtpOrderReceive::emptyFolder(work_); });
    return report;
}

FtpOrderReceive::PackageOutcome CloudOrderReceive::reprocess(const QString& keptCopy)
{
    // This outcome is returned only when the folders could not be prepared, with the reason filled
    // in.
    FtpOrderReceive::PackageOutcome out;
    out.name = QFileInfo(keptCopy).fileName();
    if (!FtpOrderReceive::prepareFolders(work_, copies_, &out.reason))
        return out;
    return take_.reprocess(keptCopy);
}

QString CloudOrderReceive::Report::summary() const
{
    if (!found())
        return QStringLiteral("O ARQUIVO NAO FOI PROCESSADO - TALVEZ O DROPBOX NAO TENHA LIBERADO O ARQUIVO - AGUARDE ALGUNS "
                              "INSTANTES E REFAÇA O PROCESSO");
    QStringList lines{QStringLiteral("PROCESSO EFETIVADO!!1")};
    // With removeFailed set, the kind is ignored and every package with a removeError is listed.
    // An already received package that could not be deleted therefore appears under the third
    // title only, with its error, and not under the second.
    const auto section = [&](const QString& title, Kind kind, bool removeFailed) {
        QStringList names;
        for (const auto& p : packages) {
            if (removeFailed ? !p.removeError.isEmpty() : (p.kind == kind && p.removeError.isEmpty()))
                names << (kind == Kind::Failed || removeFailed ? p.name + QStringLiteral(": ") +
                                                                     (removeFailed ? p.removeError : p.reason)
                                                               : p.name);
        }
        if (names.isEmpty())
            return;
        lines << QString() << title;
        lines += names;
    };
    section(QStringLiteral("NÃO RECEBIDOS - FICAM NA PASTA DAS NUVENS:"), Kind::Failed, false);
    section(QStringLiteral("JÁ RECEBIDOS ANTES - APAGADOS DA PASTA DAS NUVENS SEM IMPORTAR DE NOVO:"), Kind::AlreadyReceived, false);
    section(QStringLiteral("RECEBIDOS, MAS NÃO APAGADOS DA PASTA DAS NUVENS (NÃO SERÃO IMPORTADOS DE NOVO):"), Kind::Imported, true);
    return lines.join(u'\n');
}
