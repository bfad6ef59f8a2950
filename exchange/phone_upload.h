#pragma once
#include "platform/net/ftp_client.h"

#include <QString>

// A seller's phone database sent to the seller's folder on the phone-app transfer server:
// "<agency folder>/VEN007/BancoMobileQuib.db", replacing the one there only once the new one is
// whole on the server. Blocking: the window runs it on a worker.
namespace PhoneUpload {

inline constexpr const char* kSendError = "Erro no envio FTP: ";
inline constexpr const char* kNotSent = "Falha no envio FTP. Arquivo mantido no dispositivo.";

struct Result {
    enum class Status {
        Sent,
        NotConnected, // the server could not be reached or refused the login: nothing sent
        Failed,       // the folder could not be entered or the transfer broke
    };
    Status status = Status::Failed;
    QString message; // NotConnected: the connection's own text; Failed: "Erro no envio FTP: " + why
    bool sent() const { return status == Status::Sent; }
};

// "VEN" + the seller in three digits, under the agency's folder, or at the account's start
// folder when the agency has none.
QString sellerFolder(const QString& agencyFolder, int seller);

Result UploadSellerFile(const QString& file, const QString& agencyFolder, int seller, const Net::FtpAccount& account);

} // namespace PhoneUpload
