/*
 * Stores and fetches mail passwords per user and address, in the desktop keyring or in memory,
 * behind one interface that callers reach through instance(). With keychain support built in, each
 * keyring operation prepares a job and passes it to runKeychainJob(), which blocks its caller in a
 * nested event loop and turns the library's error into a Status. Without that support the same
 * operations answer NoKeyring. Both stores build their keys with entryKey(), so an account is
 * found however its address was typed.
 */
#include "platform/secrets/mail_password_store.h"

#include "platform/core/app_settings.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

#ifdef KQ_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace Secrets {
namespace {
// Borrowed, not owned: whoever installs a store must install another or nullptr before destroying
// it, or instance() would return a dangling reference.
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

// Returns a reference so that a caller can assign to it, as in keyringWaitOverride() = 50.
int& MailPasswordStore::keyringWaitOverride()
{
    static int ms = 0;
    return ms;
}

int MailPasswordStore::keyringWaitMs()
{
    if (keyringWaitOverride() > 0)
        return keyringWaitOverride();
    bool ok = false;
    const int ms = AppSettings::value(QStringLiteral("mail/keyringWaitMs"), QStringLiteral("20000")).toInt(&ok);
    // Text that is no number, zero and negative values all fall back to 20 s, so the setting
    // cannot turn the wait off.
    return ok && ms > 0 ? ms : 20000;
}

// The address is lower-cased but the user key keeps its case: "U1 " and " Box@Host" give
// "U1/box@host". Changing this rule would leave entries already in the keyring unreachable.
QString MailPasswordStore::entryKey(const QString& userKey, const QString& address)
{
    return userKey.trimmed() + QLatin1Char('/') + address.trimmed().toLower();
}

#ifdef KQ_HAVE_KEYCHAIN
namespace {
// What a job reported; shared with the job, which may outlive the wait.
struct KeychainOutcome {
    // Tells an unanswered job from a successful one, since error starts as NoError; check it
    // before reading the other fields.
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
};

MailPasswordStore::Status keychainStatus(QKeychain::Error e)
{
    switch (e) {
    case QKeychain::NoError:
        return MailPasswordStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return MailPasswordStore::Status::NotFound;
    // A refused prompt counts as having no keyring, not as a failure.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return MailPasswordStore::Status::NoKeyring;
    default:
        return MailPasswordStore::Status::Failed;
    }
}

// Runs a keychain job to its end, or for the keyring's wait at most: a keyring that shows a
// prompt of its own (to create or unlock it) and gets no answer counts as none, and the
// window asks for the password instead. The job deletes itself whenever it ends.
MailPasswordStore::Status runKeychainJob(QKeychain::Job* job, QString* text = nullptr)
{
    // On a timeout this function returns while the job still runs. The handler holds its own
    // reference, so a late answer writes to live memory and not to a dead stack frame.
    auto outcome = std::make_shared<KeychainOutcome>();
    job->setAutoDelete(true);
    QEventLoop loop;
    // Connected before the loop's quit, so the outcome is filled in by the time the loop ends. The
    // results are copied here because the job deletes itself afterwards and must not be touched
    // again.
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, job](QKeychain::Job*) {
        outcome->finished = true;
        outcome->error = job->error();
        if (auto* r = qobject_cast<QKeychain::ReadPasswordJob*>(job))
            outcome->text = r->textData();
    });
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // With the loop as receiver, both this timer and the connection above lapse when the loop is
    // destroyed, so neither can fire into it later.
    QTimer::singleShot(MailPasswordStore::keyringWaitMs(), &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(). Its quit would then come before exec() and be lost, and the
    // loop would sit out the whole wait. While the loop runs, other events are still handled, so
    // callers can be re-entered.
    if (!outcome->finished)
        loop.exec();
    // The job is not cancelled, so a write reported as NoKeyring may still reach the keyring
    // later.
    if (!outcome->finished)
        return MailPasswordStore::Status::NoKeyring;
    if (text)
        *text = outcome->text;
    return keychainStatus(outcome->error);
}
} // namespace

MailPasswordStore::Status KeyringMailPasswordStore::read(const QString& userKey,
                                                         const QString& address, QString* password)
{
    auto* job = new QKeychain::ReadPasswordJob(serviceName());
    // Without a keyring the job must fail rather than fall back to unencrypted storage; the same
    // holds for writing and removing.
    job->setInsecureFallback(false);
    job->setKey(entryKey(userKey, address));
    QString text;
    const Status s = runKeychainJob(job, &text);
    // On any other status the caller's string is left as it was.
    if (s == Status::Ok && password)
        *password = text;
    return s;
}

MailPasswordStore::Status KeyringMailPasswordStore::write(const QString& userKey,
                                                          const QString& address,
                                                          const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(serviceName());
    job->setInsecureFallback(false);
    job->setKey(entryKey(userKey, address));
    job->setTextData(password);
    return runKeychainJob(job);
}

MailPasswordStore::Status KeyringMailPasswordStore::remove(const QString& userKey,
                                                           const QString& address)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceName());
    job->setInsecureFallback(false);
    job->setKey(entryKey(userKey, address));
    const Status s = runKeychainJob(job);
    // Removing an entry that does not exist counts as success, so a removal can be repeated; the
    // in-memory store behaves the same way.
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
    // Replaces the password already held under the same key, so size() counts accounts and not
    // writes.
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
