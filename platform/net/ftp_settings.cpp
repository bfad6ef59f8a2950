#include "platform/net/ftp_settings.h"

#include "platform/core/app_settings.h"

namespace Net::FtpSettings {
namespace {

int positive(const char* key, int fallback)
{
    bool ok = false;
    const int v = AppSettings::value(QString::fromLatin1(key), QString()).trimmed().toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

QString text(const char* key)
{
    return AppSettings::value(QString::fromLatin1(key), QString());
}

FtpServerSettings read(const char* host, const char* port, const char* user, const char* password)
{
    FtpServerSettings s;
    s.host = text(host).trimmed();
    s.port = positive(port, kDefaultPort);
    s.user = text(user);
    const Secrets::SecretBox::Opened opened = Secrets::SecretBox::forReading().open(text(password));
    s.passwordStatus = opened.status;
    s.password = opened.readable() ? opened.text : QString();
    return s;
}

} // namespace

FtpServerSettings headOffice()
{
    FtpServerSettings s = read(kHeadOfficeHost, kHeadOfficePort, kHeadOfficeUser, kHeadOfficePassword);
    s.connectTimeoutMs = positive(kHeadOfficeConnectTimeout, kHeadOfficeConnectTimeoutMs);
    s.readTimeoutMs = positive(kHeadOfficeReadTimeout, kHeadOfficeReadTimeoutMs);
    return s;
}

FtpServerSettings phoneServer(PhoneUse use)
{
    FtpServerSettings s = read(kPhoneHost, kPhonePort, kPhoneUser, kPhonePassword);
    const int t = use == PhoneUse::Upload ? positive(kPhoneUploadTimeout, kPhoneUploadTimeoutMs)
                                          : positive(kPhoneCheckTimeout, kPhoneCheckTimeoutMs);
    s.connectTimeoutMs = t;
    s.readTimeoutMs = t;
    return s;
}

void setHeadOfficePassword(const QString& clear)
{
    AppSettings::setValue(QString::fromLatin1(kHeadOfficePassword), Secrets::SecretBox::forSaving().protect(clear));
}

void setPhoneServerPassword(const QString& clear)
{
    AppSettings::setValue(QString::fromLatin1(kPhonePassword), Secrets::SecretBox::forSaving().protect(clear));
}

FtpAccount headOfficeAccount(const QString& host, int port, const QString& user, const QString& password)
{
    const FtpServerSettings s = headOffice();
    FtpAccount a;
    a.host = host.trimmed();
    a.port = port > 0 ? port : kDefaultPort;
    a.user = user;
    a.password = password;
    a.mode = FtpMode::Active;
    a.connectTimeoutMs = s.connectTimeoutMs;
    a.readTimeoutMs = s.readTimeoutMs;
    return a;
}

FtpAccount phoneServerAccount(PhoneUse use)
{
    const FtpServerSettings s = phoneServer(use);
    FtpAccount a;
    a.host = s.host;
    a.port = s.port;
    a.user = s.user;
    a.password = s.password;
    a.mode = FtpMode::Passive;
    a.connectTimeoutMs = s.connectTimeoutMs;
    a.readTimeoutMs = s.readTimeoutMs;
    return a;
}

} // namespace Net::FtpSettings
