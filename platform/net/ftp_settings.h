#pragma once
#include "platform/net/ftp_client.h"
#include "platform/secrets/secret_box.h"

#include <QString>

// The installation's settings of the two FTP servers (kalumetquib.ini, outside the databases):
// the head office's, whose values are the defaults of the CONREM row, and the phone-app
// transfer server's, which the order look-out, the phone-order download and the sellers'
// phone-database upload share. Passwords are kept protected under the agency key; a clear value
// typed into the file is still read.
namespace Net {

struct FtpServerSettings {
    QString host;
    int port = 21;
    QString user;
    // The password as opened; empty and passwordStatus telling why when it cannot be.
    QString password;
    Secrets::SecretBox::Opened::Status passwordStatus = Secrets::SecretBox::Opened::Status::Clear;
    int connectTimeoutMs = 0;
    int readTimeoutMs = 0;
};

namespace FtpSettings {

// Keys under which the values live, with the defaults below when a key is absent.
inline constexpr const char* kHeadOfficeHost = "headOfficeFtp/host";
inline constexpr const char* kHeadOfficePort = "headOfficeFtp/port";
inline constexpr const char* kHeadOfficeUser = "headOfficeFtp/user";
inline constexpr const char* kHeadOfficePassword = "headOfficeFtp/password";
inline constexpr const char* kHeadOfficeConnectTimeout = "headOfficeFtp/connectTimeoutMs";
inline constexpr const char* kHeadOfficeReadTimeout = "headOfficeFtp/readTimeoutMs";
inline constexpr const char* kPhoneHost = "phoneServer/host";
inline constexpr const char* kPhonePort = "phoneServer/port";
inline constexpr const char* kPhoneUser = "phoneServer/user";
inline constexpr const char* kPhonePassword = "phoneServer/password";
inline constexpr const char* kPhoneCheckTimeout = "phoneServer/timeoutMs";
inline constexpr const char* kPhoneUploadTimeout = "phoneServer/uploadTimeoutMs";

inline constexpr int kDefaultPort = 21;
inline constexpr int kHeadOfficeConnectTimeoutMs = 30000;
inline constexpr int kHeadOfficeReadTimeoutMs = 60000;
inline constexpr int kPhoneCheckTimeoutMs = 5000;   // the look-out and the phone-order download
inline constexpr int kPhoneUploadTimeoutMs = 60000; // the sellers' phone databases

// The head office: host, port, account and password of a new CONREM row, and the time-outs
// of every head-office connection.
FtpServerSettings headOffice();
// The phone server, with the time-outs of the use.
enum class PhoneUse { CheckOrDownload, Upload };
FtpServerSettings phoneServer(PhoneUse use);

// Store a password protected under the installation's agency key (made on the first save).
void setHeadOfficePassword(const QString& clear);
void setPhoneServerPassword(const QString& clear);

// The account to connect with: the head office in active mode, the phone server in passive.
FtpAccount headOfficeAccount(const QString& host, int port, const QString& user, const QString& password);
FtpAccount phoneServerAccount(PhoneUse use);

} // namespace FtpSettings
} // namespace Net
