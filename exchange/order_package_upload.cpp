/*
 * Sends one finished archive through a fixed sequence: connection check, folder change, then
 * upload under a temporary name, each step's failure ending the sequence with its own result.
 */
#include "exchange/order_package_upload.h"

namespace OrderPackageUpload {

QString temporaryName(const QString& archiveName)
{
    return Net::FtpClient::partialNameOf(archiveName);
}

namespace {
Net::FtpResult store(Net::FtpClient& ftp, const QString& archivePath, const QString& archiveName)
{
    if (!ftp.isConnected()) {
        Net::FtpResult r;
        r.status = Net::FtpResult::Status::NotConnected;
        r.message = QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!");
        return r;
    }
    // The upload names no folder, so a refused change must stop here.
    Net::FtpResult r = ftp.changeFolder(QString::fromLatin1(kServerFolder));
    if (!r.ok())
        return r;
    return ftp.uploadWhole(archivePath, archiveName, temporaryName(archiveName));
}
} // namespace

Net::FtpResult UploadOrderPackage(Net::FtpClient& ftp, const QString& archivePath, const QString& archiveName)
{
    const Net::FtpResult r = store(ftp, archivePath, archiveName);
    // The result is already held in r, so closing cannot replace it.
    ftp.disconnect();
    return r;
}

} // namespace OrderPackageUpload
