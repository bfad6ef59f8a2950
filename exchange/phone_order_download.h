#pragma once
#include "platform/net/ftp_client.h"

#include <QList>
#include <QString>
#include <QStringList>

// The phone app's order files on the transfer server: fetched into the work folder, and taken
// off the server only once the orders they carry are stored (a file that fails later, or whose
// orders stop half-way, waits on the server for the next receive). Blocking, and touching no
// database and no widget: the receive runs it on a worker and shows the messages after.
namespace PhoneOrderDownload {

// The folder of waiting orders: the agency's folder name + "/PEDIDOS" (just "/PEDIDOS" without
// one). A name without a leading slash lies under the account's start folder.
QString serverFolder(const QString& agencyFolder);

struct Fetched {
    QString serverName; // as the server lists it
    QString localPath;  // its copy in the work folder, under a safe base name
};

struct Result {
    // False when the server could not be reached or refused the account: nothing fetched, and
    // connectError says why (the receive ends with it).
    bool connected = false;
    QString connectError;
    QList<Fetched> files;
    // "Erro FTP: " + why (the folder or its listing), "Erro no arquivo " + name + ": " + why.
    QStringList messages;
};

// Every plain file of the folder whose name ends in ".xml", in any case, in listing order, into
// the work folder (made when missing); a local file of the same name is replaced. Nothing is
// deleted on the server.
Result DownloadPhoneOrders(const QString& folder, const QString& workDir, const Net::FtpAccount& account);
// Into the work folder "Ftp", with the phone server's account of the settings (passive, the
// settings' port, the look-out's time-outs).
Result DownloadPhoneOrders(const QString& folder);

struct Removal {
    QString connectError; // the server could not be reached: nothing removed
    QStringList removed;  // server names taken off
    QStringList messages; // "Erro no arquivo " + name + ": " + why, for each that stays
};
// Takes the named files off the server folder, once their orders are stored.
Removal RemovePhoneOrderFiles(const QString& folder, const QStringList& serverNames, const Net::FtpAccount& account);
Removal RemovePhoneOrderFiles(const QString& folder, const QStringList& serverNames);

inline constexpr const char* kFtpError = "Erro FTP: ";
inline constexpr const char* kFileError = "Erro no arquivo ";
// An order file is far below this (the reader's limit too).
inline constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

} // namespace PhoneOrderDownload
