#include "platform/secrets/mail_password_store.h"

#include <QEventLoop>

#ifdef KQ_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace Secrets {
namespace {
MailPasswordStore* installedMailStore = nullptr;
}

MailPasswordStore& MailPasswordStore::instance()
{
    static KeyringMailPasswordStore keyring;
    return installedMailStore ? *installedMailStore : keyring;
}

void MailPasswordStore::install(MailPasswordStore* store)
{
    installedMailStore = store;
}

QString MailPasswordStore::entryKey(const QString& userKey, const QString& address)
{
    return userKey.trimmed() + QLatin1Char('/') + address.trimmed().toLower();
}

#ifdef KQ_HAVE_KEYCHAIN
namespace {
// Runs a keychain job to its end (the jobs report by signal).
MailPasswordStore::Status runKeychainJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    switch (job.error()) {
    case QKeychain::NoError:
        return MailPasswordStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return MailPasswordStore::Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return MailPasswordStore::Status::NoKeyring;
    default:
        return MailPasswordStore::Status::Failed;
    }
}
} // namespace

MailPasswordStore::Status KeyringMailPasswordStore::read(const QString& userKey,
                                                         const QString& address, QString* password)
{
    QKeychain::ReadPasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(entryKey(userKey, address));
    const Status s = runKeychainJob(job);
    if (s == Status::Ok && password)
        *password = job.textData();
    return s;
}

MailPasswordStore::Status KeyringMailPasswordStore::write(const QString& userKey,
                                                          const QString& address,
                                                          const QString& password)
{
    QKeychain::WritePasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(entryKey(userKey, address));
    job.setTextData(password);
    return runKeychainJob(job);
}

MailPasswordStore::Status KeyringMailPasswordStore::remove(const QString& userKey,
                                                           const QString& address)
{
    QKeychain::DeletePasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(entryKey(userKey, address));
    const Status s = runKeychainJob(job);
    return s == Status::NotFound ? Status::Ok : s;
}
#else
MailPasswordStore::Status KeyringMailPasswordStore::read(const QString&, const QString&, QString*)
{
    return Status::NoKeyring;
}
MailPasswordStore::Status KeyringMailPasswordStore::write(const QString&, const QString&,
                                                          const QString&)
{
    return Status::NoKeyring;
}
MailPasswordStore::Status KeyringMailPasswordStore::remove(const QString&, const QString&)
{
    return Status::NoKeyring;
}
#endif

MailPasswordStore::Status MemoryMailPasswordStore::read(const QString& userKey,
                                                        const QString& address, QString* password)
{
    if (!available)
        return Status::NoKeyring;
    const auto it = values_.constFind(entryKey(userKey, address));
    if (it == values_.constEnd())
        return Status::NotFound;
    if (password)
        *password = *it;
    return Status::Ok;
}

MailPasswordStore::Status MemoryMailPasswordStore::write(const QString& userKey,
                                                         const QString& address,
                                                         const QString& password)
{
    if (!available)
        return Status::NoKeyring;
    values_.insert(entryKey(userKey, address), password);
    return Status::Ok;
}

MailPasswordStore::Status MemoryMailPasswordStore::remove(const QString& userKey,
                                                          const QString& address)
{
    if (!available)
        return Status::NoKeyring;
    values_.remove(entryKey(userKey, address));
    return Status::Ok;
}

} // namespace Secrets
