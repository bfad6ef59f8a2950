#pragma once
#include "platform/net/ftp_client.h"

#include <QString>

// The trip of an order package to the head office's folder "/PEDIDOS": stored under a temporary
// name that the receive never fetches and renamed when whole, so half a package is never
// imported; a server that refuses the rename gets the package under its own name at once (a
// file of that name is replaced). The connection is closed afterwards, whatever happened.
// Blocking and touching no database: the window runs it on a worker.
namespace OrderPackageUpload {

inline constexpr const char* kServerFolder = "/PEDIDOS";

// The name while the transfer runs: the package's name + ".enviando".
QString temporaryName(const QString& archiveName);

// Not connected: nothing is sent (NotConnected).
Net::FtpResult UploadOrderPackage(Net::FtpClient& ftp, const QString& archivePath, const QString& archiveName);

} // namespace OrderPackageUpload
