#pragma once
#include "mail/mail_account.h"
#include "mail/mime_message.h"
#include "platform/net/smtp_client.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDMTab;

// What the e-mail window does around a send, without widgets: build the message and the SMTP
// request, hand a message to the desktop mail program or leave it as a draft, and, after a
// good send only, mark the orders carried and log the message.
namespace Mail {

struct OutgoingMail {
    QString to, cc, bcc, subject, body;
    QStringList attachmentNames; // bare names of files in the e-mail folder, in order
};

// Texts the window shows.
namespace MailTexts {
inline const QString kNotConnected = QStringLiteral("PROVÁVEL ERRO DE CONFIGURAÇÃO - NÃO ENVIADO!!!");
inline const QString kRefused = QStringLiteral("EMAIL COM ERRO - (VERIFIQUE CONFIGURAÇÃO) NÃO ENVIADO!!!");
inline const QString kSecureRequired = QStringLiteral("SERVIDOR EXIGE CONEXÃO SEGURA - NÃO ENVIADO!!!");
inline const QString kSent = QStringLiteral("EMAIL ENVIADO COM  S U C E S S O ..");
inline const QString kProgramSent = QStringLiteral(
    "EMAIL ENVIADO PELO GENRENCIADOR DE EMAIL PADRÃO..SE NÃO ESTIVER VISUALIZANDO CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO");
inline const QString kOutlookSent = QStringLiteral("EMAIL ENVIADO PELO OUTLOOCK");
inline const QString kOutlookFailed = QStringLiteral("EMAIL NÃO FOI ENVIADO - VEREFIQUE AS CONFIGURAÇÕES");
inline const QString kConfigure = QStringLiteral("VAMOS CONFIGURAR O EMAIL");
}

class MailDispatch {
public:
    // The e-mail folder's full path of an attachment name.
    static QString attachmentPath(const QString& name);

    // A file to attach, brought into the e-mail folder (copied in, replacing a file of the same
    // name, when it lies elsewhere): its name there, empty when it is no readable regular file.
    static QString bringIntoEmailFolder(const QString& path);

    static MimeMessage message(const MailAccount& account, const OutgoingMail& mail, bool draft = false);
    static Net::SmtpRequest smtpRequest(const MailAccount& account, const QString& password,
                                        const MimeMessage& message);

    // After a good send: the orders of the attachments are marked (to the customer when To is
    // a customer's address), the message logged, the user's sent-order list deleted. A failure
    // while marking or logging is passed over, as the send itself succeeded.
    static void recordSent(TDMTab& dm, const OutgoingMail& mail, int codUsu);

    // The desktop mail program (xdg-email), given an argument vector: the exit code, -1 when
    // it did not start. Only 0 counts as handed over.
    static int runMailProgram(const OutgoingMail& mail);
    static void setMailProgram(const QString& program); // tests
    static QString mailProgram();

    // The draft for the desktop's mail program: an .eml file (X-Unsent: 1) in the e-mail folder,
    // opened with the desktop's opener. Returns the file, empty when it could not be written
    // or nothing opened it.
    static QString openDraft(const MailAccount& account, const OutgoingMail& mail);

    // Opens a regular file with the desktop's opener (tests replace it).
    static bool openFile(const QString& path);
    static void setOpener(std::function<bool(const QString&)> opener);
};

} // namespace Mail
