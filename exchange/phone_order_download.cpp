/*
 * Fetches the order files from the server and, in a separate call with its own connection, deletes
 * them there. A download leaves the server's files in place and returns each server name with its
 * local path; the caller passes the server names to RemovePhoneOrderFiles() to delete them. FTP
 * failures come back in the result: a failed connection in connectError, the others in messages.
 */
#include "exchange/phone_order_download.h"

#include "platform/core/app_paths.h"
#include "platform/net/ftp_settings.h"

#include <QSet>

namespace PhoneOrderDownload {

namespace {

QString fileMessage(const QString& name, const QString& why)
{
    return QString::fromLatin1(kFileError) + name + QStringLiteral(": ") + why;
}

// Connected and standing in the folder; otherwise the reason, in the form the receive shows.
bool enterFolder(Net::FtpClient& ftp, const QString& folder, bool* connected, QString* connectError,
                 QStringList* messages)
{
    // `connected` is set before the folder change, so a refused folder leaves it true with a
    // message, while a failed connection leaves it false with connectError filled. Either way the
    // callers can return at once: a connection that was opened is closed here.
    const Net::FtpResult c = ftp.connect();
    *connected = c.ok();
    if (!c.ok()) {
        *connectError = c.message;
        return false;
    }
    const Net::FtpResult cd = ftp.changeFolder(folder);
    if (!cd.ok()) {
        *messages << QString::fromLatin1(kFtpError) + cd.message;
        ftp.disconnect();
        return false;
    }
    return true;
}

} // namespace

// " LOJA1 " gives "LOJA1/PEDIDOS"; an empty name gives "/PEDIDOS".
QString serverFolder(const QString& agencyFolder)
{
    return agencyFolder.trimmed() + QStringLiteral("/PEDIDOS");
}

Result DownloadPhoneOrders(const QString& folder, const QString& workDir, const Net::FtpAccount& account)
{
    Result r;
    Net::FtpClient ftp(account);
    if (!enterFolder(ftp, folder, &r.connected, &r.connectError, &r.messages))
        return r;
    QList<Net::FtpEntry> entries;
    const Net::FtpResult listed = ftp.list(&entries);
    if (!listed.ok()) {
        r.messages << QString::fromLatin1(kFtpError) + listed.message;
        ftp.disconnect();
        return r;
    }
    if (!AppPaths::ensureDir(workDir)) {
        r.messages << QString::fromLatin1(kFtpError) + QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA ") + workDir;
        ftp.disconnect();
        return r;
    }
    QSet<QString> taken; // two server names may come down to one safe name
    for (const Net::FtpEntry& e : entries) {
        // Subfolders and other file types are passed over without a message; ".XML" counts as
        // ".xml".
        if (!e.isFile() || !e.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            continue;
        const QString local = AppPaths::safeChild(workDir, e.name);
        if (taken.contains(local)) {
            r.messages << fileMessage(e.name, QStringLiteral("outro arquivo do servidor tem o mesmo nome local; "
                                                             "fica no servidor para o próximo recebimento"));
            continue;
        }
        const Net::FtpResult got = ftp.download(e.name, local, kMaxFileBytes);
        if (!got.ok()) {
            r.messages << fileMessage(e.name, got.message);
            continue;
        }
        // A name is claimed after a completed download, so if the first of two files sharing it
        // fails, the second can still be fetched.
        taken.insert(local);
        r.files << Fetched{e.name, local};
    }
    ftp.disconnect();
    return r;
}

Result DownloadPhoneOrders(const QString& folder)
{
    return DownloadPhoneOrders(folder, AppPaths::ftpDir(),
                               Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
}

// Takes the names as the server lists them (the first part of Fetched), since the local name may
// differ.
Removal RemovePhoneOrderFiles(const QString& folder, const QStringList& serverNames)
{
    return RemovePhoneOrderFiles(folder, serverNames,
                                 Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
}

Removal RemovePhoneOrderFiles(const QString& folder, const QStringList& serverNames, const Net::FtpAccount& account)
{
    Removal r;
    // With nothing to delete no connection is made, and the result stays empty.
    if (serverNames.isEmpty())
        return r;
    Net::FtpClient ftp(account);
    bool connected = false;
    if (!enterFolder(ftp, folder, &connected, &r.connectError, &r.messages))
        return r;
    for (const QString& name : serverNames) {
        // One refused deletion does not stop the rest: the name goes into messages instead of
        // `removed`, and the loop goes on.
        const Net::FtpResult gone = ftp.remove(name);
        if (gone.ok())
            r.removed << name;
        else
            r.messages << fileMessage(name, gone.message);
    }
    ftp.disconnect();
    return r;
}

} // namespace PhoneOrderDownload
