/*
 * Writes the given orders into a package in the work folder, copies it into the cloud folder and
 * marks the orders as sent only after that copy is whole. Each step that fails returns early with
 * a message, and the status becomes Sent only at the very end. notice() is a separate step that
 * drafts the mail from a written package; send() does not call it.
 */
#include "exchange/cloud_order_send.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/cloud_order_folder.h"
#include "exchange/order_package_writer.h"
#include "platform/archive/archive_error.h"
#include "platform/core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CloudOrderSend::CloudOrderSend(TDMTab& dm, QString cloudFolder, QString workDir, Runner runner)
    : dm_(dm), cloud_(std::move(cloudFolder)), work_(std::move(workDir)), runner_(std::move(runner))
{
}

// Returns an empty string on success, otherwise the sentence to show, with the cause in brackets.
QString CloudOrderSend::copyWhole(const QString& archive, const QString& folder, const QString& name)
{
    const QString failed = QStringLiteral("NÃO FOI POSSÍVEL COPIAR O PACOTE PARA ") + QDir::toNativeSeparators(folder);
    if (!AppPaths::ensureDir(folder))
        return failed + QStringLiteral(" (a pasta não pôde ser criada)");
    const QString target = AppPaths::safeChild(folder, name);
    const QString partial = AppPaths::safeChild(folder, CloudOrderFolder::partialName(name));
    // QFile::copy refuses an existing target, so a partial file left by an interrupted copy would
    // block this one.
    QFile::remove(partial);
    QFile src(archive);
    if (!src.copy(partial)) {
        const QString why = src.errorString();
        QFile::remove(partial);
        return failed + QStringLiteral(" (") + why + u')';
    }
    // QFile::rename does not overwrite either, so an earlier package of the same name is removed
    // first. This happens only once the new copy is complete: a failed copy leaves the earlier
    // package in place.
    if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return failed + QStringLiteral(" (o pacote anterior de mesmo nome não pôde ser substituído)");
    }
    return {};
}

CloudOrderSend::Outcome CloudOrderSend::send(const QList<int>& orders)
{
    Outcome out;
    // The cloud folder itself must already exist; only the package subfolder is created, by
    // copyWhole.
    if (cloud_.isEmpty() || !QFileInfo(cloud_).isDir()) {
        out.status = Outcome::Status::NoCloudFolder;
        out.message = QStringLiteral("Não existe o caminhoa para o Aplicativo das nuvens!!! - PASTA PEDIDOS");
        return out;
    }
    OrderPackageWriter writer(dm_, work_, OrderPackageProfile::cloud());
    try {
        out.package = writer.WriteOrderPackage(orders);
    } catch (const DbError& e) {
        out.message = e.logged();
        return out;
    } catch (const Archive::ArchiveError& e) {
        out.message = e.message();
        return out;
    }
    QString why;
    // The lambda writes to locals by reference and its result is read right after the call, so the
    // runner must not return before the work is done.
    const auto copy = [&] {
        why = copyWhole(out.package.path, AppPaths::safeChild(cloud_, QString::fromLatin1(kPackageFolder)), out.package.name);
    };
    runner_ ? runner_(copy) : copy();
    if (!why.isEmpty()) {
        out.message = why; // nothing marked: the orders wait for the next send
        return out;
    }
    try {
        // The package is already in the cloud folder here; a failure to mark the orders does not
        // take it back.
        writer.MarkOrdersSent(out.package);
    } catch (const DbError& e) {
        out.message = e.logged();
        return out;
    }
    out.status = Outcome::Status::Sent;
    out.message = QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: ") + QDir::toNativeSeparators(cloud_);
    return out;
}

// The recipient is looked up by codUs, while subject and body come from the package's seller name
// and report, so the package must already have been written.
MailDraft CloudOrderSend::notice(const OrderPackageSender::Package& package, int codUs) const
{
    MailDraft d;
    d.to = Sql::scalar(dm_.KalmetQuibTransFB(), QStringLiteral("select EMAIL from USUARIO where CODIGO = :C"),
                       {{QStringLiteral("C"), codUs}})
               .toString();
    d.subject = QStringLiteral("Remessa de Pedidos de ") + package.sellerName;
    // the report as the window built it: each line after a line break
    for (const QString& line : package.report)
        d.body += QStringLiteral("\r\n") + line;
    return d;
}
