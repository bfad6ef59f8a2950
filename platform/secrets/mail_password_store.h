#pragma once
#include <QHash>
#include <QString>
#include <memory>

// The user's mail account password, which the program must send on to the SMTP server: kept in
// the desktop keyring, never in the database. Where the machine has no keyring the store says so
// and the e-mail window asks for the password when it sends. Tests install the in-memory store.
namespace Secrets {

class MailPasswordStore {
public:
    enum class Status { Ok, NotFound, NoKeyring, Failed };

    virtual ~MailPasswordStore() = default;
    // The key is the account's user key (the user name or "SEM USUARIO") and address.
    virtual Status read(const QString& userKey, const QString& address, QString* password) = 0;
    virtual Status write(const QString& userKey, const QString& address, const QString& password) = 0;
    virtual Status remove(const QString& userKey, const QString& address) = 0;

    // The process's store: the keyring unless a test installed another (ownership stays with
    // the caller; nullptr restores the keyring).
    static MailPasswordStore& instance();
    static void install(MailPasswordStore* store);

    // How long a keyring answer is waited for before the machine counts as one without a
    // keyring: the setting "mail/keyringWaitMs", 20 s unless set.
    static int keyringWaitMs();
    static int& keyringWaitOverride(); // tests; 0 = the setting

protected:
    static QString entryKey(const QString& userKey, const QString& address);
};

class KeyringMailPasswordStore final : public MailPasswordStore {
public:
    Status read(const QString& userKey, const QString& address, QString* password) override;
    Status write(const QString& userKey, const QString& address, const QString& password) override;
    Status remove(const QString& userKey, const QString& address) override;
    static QString serviceName() { return QStringLiteral("kalumetquib-email"); }
};

class MemoryMailPasswordStore final : public MailPasswordStore {
public:
    Status read(const QString& userKey, const QString& address, QString* password) override;
    Status write(const QString& userKey, const QString& address, const QString& password) override;
    Status remove(const QString& userKey, const QString& address) override;
    bool available = true; // false acts as a machine without a keyring
    int size() const { return int(values_.size()); }

private:
    QHash<QString, QString> values_;
};

} // namespace Secrets
