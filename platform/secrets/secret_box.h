#pragma once
#include <QByteArray>
#include <QString>

// Passwords this program must send on to a peer and that travel in a database or sit in the
// settings (the head-office FTP password of CONREM, the phone server's): encrypted with
// libsodium's secretbox under the agency key, which each installation keeps in its settings,
// outside the databases. Every machine of the agency holds the same key, so each reads what
// another protected. A value stored in the clear by an earlier version is still read, and the
// caller protects it at its next save.
namespace Secrets {

class AgencyKey {
public:
    static constexpr int kSize = 32;

    // The installation's key, or empty when the settings hold none (or not a key).
    static QByteArray fromSettings();
    // The installation's key, made and stored first when there is none.
    static QByteArray ensureInSettings();
    static void storeInSettings(const QByteArray& key);
    static QByteArray generate();

    // The key as the administrator copies it between installations (base64), and back;
    // fromText gives empty for text that is not a key.
    static QString toText(const QByteArray& key);
    static QByteArray fromText(const QString& text);
};

class SecretBox {
public:
    // A key of AgencyKey::kSize bytes; any other gives a box without a key.
    explicit SecretBox(const QByteArray& key);
    // Reading: the installation's key, none when the settings hold none.
    static SecretBox forReading() { return SecretBox(AgencyKey::fromSettings()); }
    // Saving: the installation's key, made on the first save of a new installation.
    static SecretBox forSaving() { return SecretBox(AgencyKey::ensureInSettings()); }

    bool hasKey() const { return key_.size() == AgencyKey::kSize; }

    // "kqsb1:" + base64 of the key's tag, a fresh nonce and the sealed text. Throws
    // std::logic_error on a box without a key.
    QString protect(const QString& clear) const;

    struct Opened {
        enum class Status {
            Opened,   // a protected value, opened
            Clear,    // a clear legacy value: text holds it; protect it at the next save
            NoKey,    // protected, and this installation has no agency key
            WrongKey, // protected under another agency key
            Damaged,  // protected under this key but altered, or not a protected value at all
        };
        Status status = Status::Damaged;
        QString text;
        bool readable() const { return status == Status::Opened || status == Status::Clear; }
        bool needsProtecting() const { return status == Status::Clear && !text.isEmpty(); }
    };
    Opened open(const QString& stored) const;

    static bool isProtected(const QString& stored);
    // Characters a protected value takes for a password of `clearUtf8Bytes` bytes.
    static int protectedLength(int clearUtf8Bytes);
    // What the user is told when a value cannot be opened (empty for a readable one).
    static QString cannotOpenMessage(Opened::Status status);

private:
    QByteArray key_;
};

} // namespace Secrets
