#pragma once
#include "platform/secrets/secret_box.h"
#include "ui/row_merge.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The head office's FTP account: row 1 (Codigo 1) of CONREM in the transfer database, which
// carries it to every machine of the agency. The password is kept protected under the agency
// key (secretbox); a clear value stored by an earlier version is still read and is protected at
// the next save. Without the row, the installation's settings give the defaults.
class ConRemStore {
public:
    struct Row {
        bool exists = false; // false: the settings' defaults, no row in the table
        QString server;
        int port = 21;
        QString user;
        // The password as opened; empty when it cannot be opened (passwordStatus says why).
        QString password;
        Secrets::SecretBox::Opened::Status passwordStatus = Secrets::SecretBox::Opened::Status::Clear;
        bool passwordReadable() const
        {
            return passwordStatus == Secrets::SecretBox::Opened::Status::Opened
                || passwordStatus == Secrets::SecretBox::Opened::Status::Clear;
        }
        // What the user is told when the stored password cannot be opened; empty otherwise.
        QString cannotOpenMessage() const { return Secrets::SecretBox::cannotOpenMessage(passwordStatus); }
        // The row as stored (empty without one): what a save of these fields compares with.
        LoadedRow stored;
    };

    static constexpr int kUserMaxLength = 50;
    static constexpr int kServerMaxLength = 100;

    explicit ConRemStore(QSqlDatabase trans);

    // The installation's defaults (exists false).
    static Row defaults();
    // Row 1, or the settings' defaults when it is missing. Throws DbError.
    Row load() const;
    // Row 1, appended from the settings' defaults first when it is missing. Throws DbError.
    Row ensure();

    // "GRAVA": row 1 edited, or appended when missing. `password` nullopt: the field was left
    // untouched and the stored value stays (a clear one is protected now). A port that is not
    // a whole number, a text the database cannot hold or a password too long for its column
    // stops the save before anything is written. Throws DbError.
    // `loaded` (Row::stored of the row the fields show): only what was changed since is
    // written; RecordChangedElsewhere where another workstation changed it too.
    void save(const QString& server, const QString& portText, const QString& user,
              const std::optional<QString>& password, LoadedRow* loaded = nullptr);

    // A clear password an earlier version stored in row 1 is protected in place (the row
    // leaves this machine in the transfer database); nothing else changes. Throws DbError.
    void protectClearPassword();

    // A port typed as a whole number; nullopt otherwise.
    static std::optional<int> parsePort(const QString& text);
    // The conversion error for a port that is not a whole number.
    static QString portError(const QString& text);

    // "FtpHost.ini" in the root: the server's name alone (never the account or the password),
    // written at each connection. False when the file cannot be written.
    static bool writeFtpHostFile(const QString& server);
    static QString ftpHostFilePath();

private:
    // Row 1 appended when missing (in one transaction).
    void appendRow(const QString& server, int port, const QString& user, const QString& senha);
    // The stored text of Senha, or nullopt without the row.
    std::optional<QString> storedPassword() const;
    QSqlDatabase db_;
};
