#include "exchange/order_package_upload.h"

namespace OrderPackageUpload {

QString temporaryName(const QString& archiveName)
{
    return archiveName + QStringLiteral(".enviando");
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
    Net::FtpResult r = ftp.changeFolder(QString::fromLatin1(kServerFolder));
    if (!r.ok())
        return r;
    const QString partial = temporaryName(archiveName);
    r = ftp.upload(archivePath, partial);
    if (!r.ok()) {
        if (r.status != Net::FtpResult::Status::NotConnected && r.status != Net::FtpResult::Status::TimedOut)
            ftp.remove(partial);
        return r;
    }
    if (ftp.rename(partial, archiveName).ok())
        return {};
    // a server without renames: the package under its own name, the partial copy taken away
    ftp.remove(partial);
    return ftp.upload(archivePath, archiveName);
}
} // namespace

Net::FtpResult UploadOrderPackage(Net::FtpClient& ftp, const QString& archivePath, const QString& archiveName)
{
    const Net::FtpResult r = store(ftp, archivePath, archiveName);
    ftp.disconnect();
    return r;
}

} // namespace OrderPackageUpload
