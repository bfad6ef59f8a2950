#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The sent-mail log: one EmaEnv row per message that left, with one Anexo row per attachment.
namespace Mail {

struct LoggedMail {
    QString to;
    QString subject;
    QString body;
    QStringList attachmentNames; // bare file names of the e-mail folder, in order
    int userNumber = 0;          // CodUsu, for the user's name in UsuSen
    QDateTime when = QDateTime::currentDateTime();
};

class MailLog {
public:
    // Writes the message and its attachments in one transaction, with the next free ID of
    // each table; returns the EmaEnv ID. Throws DbError.
    static int log(const QSqlDatabase& mainDb, const LoggedMail& mail);
    // What ANEXADO holds for an attachment: the e-mail folder in its Windows spelling + name.
    static QString storedAttachmentPath(const QString& name);
    // Deletes a logged message and its attachment rows together. Throws DbError.
    static void remove(const QSqlDatabase& mainDb, int id);
};

} // namespace Mail
