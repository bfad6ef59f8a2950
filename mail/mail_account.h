#pragma once
#include "platform/secrets/mail_password_store.h"
#include "ui/row_merge.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The user's mail account: one CONFEMAIL row per user key. The password is kept in the
// desktop keyring, never in the row: SENHA stays empty.
namespace Mail {

struct MailAccount {
    QString usuario;       // user key
    int porta = 0;
    QString nomeRemetente;
    QString email;         // address and SMTP user
    int requerAutenticacao = 0;
    int conexaoSegura = 0;
    QString smtp;
    int servidor = -1;     // 0 GMAIL, 1 HOTMAIL, 2 YAHOO, 3 PRÓPRIO, -1 none
    LoadedRow stored;      // the row as read (load()): what a save of it compares with
};

// Provider preset for a typed address ("GMAIL", "YAHOO", "HOTMAIL", or none).
struct MailPreset {
    int porta = 587;
    QString smtp;          // empty: keep the typed host
    bool secure = false;   // both boxes
    int servidor = 3;
};
// The last of "GMAIL", "YAHOO", "HOTMAIL" found in the upper-cased address decides.
MailPreset presetForAddress(const QString& address);

class MailAccountStore {
public:
    // The main window's user name, or "SEM USUARIO".
    static QString userKey(const QString& nomUsu);

    // The user's row (the last of its key), or nothing. A password left in SENHA by an earlier
    // version is moved to the keyring when there is one, and the column blanked in any case; a
    // value protected by Windows cannot be read here: it is blanked and the password asked
    // again. Throws DbError.
    static std::optional<MailAccount> load(const QSqlDatabase& mainDb, const QString& userKey);

    // Inserts or updates the row. `password` nullopt: the field was not touched, the stored
    // password stays (moved along when the address changed). Returns the keyring's answer for
    // the password (Ok when untouched). Throws DbError. An update is made against
    // account.stored when it holds the row: only what was changed since is written, a field
    // another workstation changed too refuses the save (RecordChangedElsewhere).
    static Secrets::MailPasswordStore::Status save(const QSqlDatabase& mainDb, MailAccount& account,
                                                   bool exists, const std::optional<QString>& password,
                                                   const QString& previousEmail = {});

    // The account's password from the keyring.
    static Secrets::MailPasswordStore::Status password(const MailAccount& account, QString* out);

    // True for a value protected with Windows' data protection (its blob header, as hex or base64).
    static bool isWindowsProtected(const QString& stored);
};

// A password typed at a send where the keyring has none: kept in memory while the scope lives
// (a batch of mails), never stored, so the whole batch asks once. Scopes nest; the outermost
// holds the password, and its end forgets it.
class TypedPasswordScope {
public:
    TypedPasswordScope();
    ~TypedPasswordScope();
    TypedPasswordScope(const TypedPasswordScope&) = delete;
    TypedPasswordScope& operator=(const TypedPasswordScope&) = delete;

    static bool active();
    static std::optional<QString> find(const MailAccount& account);
    // Kept only while a scope is active.
    static void keep(const MailAccount& account, const QString& password);
    static void forget(const MailAccount& account);
    // Whether the user was told why the password is asked, in this scope.
    static bool told();
    static void setTold();
};

} // namespace Mail
