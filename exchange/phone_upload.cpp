#include "exchange/phone_upload.h"

#include <QFileInfo>

namespace PhoneUpload {

QString sellerFolder(const QString& agencyFolder, int seller)
{
    const QString ven = QStringLiteral("VEN%1").arg(seller, 3, 10, QLatin1Char('0'));
    const QString agency = agencyFolder.trimmed();
    return agency.isEmpty() ? ven : agency + u'/' + ven;
}

Result UploadSellerFile(const QString& file, const QString& agencyFolder, int seller, const Net::FtpAccount& account)
{
    Result r;
    Net::FtpClient ftp(account);
    const Net::FtpResult connected = ftp.connect();
    if (!connected.ok()) {
        r.status = Result::Status::NotConnected;
        r.message = connected.message;
        return r;
    }
    // Both folders may exist already: a refusal to make them is no failure.
    if (!agencyFolder.trimmed().isEmpty())
        ftp.makeFolder(agencyFolder.trimmed());
    const QString target = sellerFolder(agencyFolder, seller);
    ftp.makeFolder(target);
    const QString name = QFileInfo(file).fileName();
    Net::FtpResult step = ftp.changeFolder(target);
    // the seller's app downloads the file by its name: the older one stays until the new is whole
    if (step.ok())
        step = ftp.uploadWhole(file, name, Net::FtpClient::partialNameOf(name));
    ftp.disconnect();
    if (!step.ok()) {
        r.message = QString::fromUtf8(kSendError) + step.message;
        return r;
    }
    r.status = Result::Status::Sent;
    return r;
}

} // namespace PhoneUpload
