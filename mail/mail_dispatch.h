#pragma once
#include "mail/mail_account.h"
#include "mail/mime_message.h"
#include "platform/net/smtp_client.h"

#include <QObject>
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
inline const QString kNoRecipient = QStringLiteral("INFORME UM ENDEREÇO DE E-MAIL VÁLIDO");
inline const QString kProgramFailed = QStringLiteral("NÃO FOI POSSÍVEL ABRIR O PROGRAMA DE E-MAIL");
inline const QString kNotOpened = QStringLiteral("NÃO FOI POSSÍVEL ABRIR O ARQUIVO ");
}

// What the desktop mail program (xdg-email), or the desktop's opener given a draft, made of a
// message: only a clean exit 0 hands it over; a program still running after the wait, or one
// that is missing, is no success.
struct MailProgramResult {
    bool handedOver = false;
    QString reason; // why not, in the system's words
};

// One run of the mail program, or of the opener with a draft, without blocking the caller:
// `finished` follows once, at the program's end or after `waitMs`. A program still running then
// is left to itself.
class MailProgramRun : public QObject {
    Q_OBJECT
public:
    MailProgramRun(const QStringList& arguments, int waitMs, QObject* parent = nullptr);
    // The desktop's opener (ChildProcess::desktopOpener) with a draft file.
    static MailProgramRun* openingDraft(const QString& draft, int waitMs, QObject* parent = nullptr);
    // The wait of the windows: the setting "mail/programWaitMs", 120 s unless set.
    static int defaultWaitMs();

signals:
    void finished(const Mail::MailProgramResult& result);

private:
    MailProgramRun(const QString& program, const QStringList& arguments, int waitMs, QObject* parent);
};

class MailDispatch {
public:
    // The e-mail folder's full path of an attachment name.
    static QString attachmentPath(const QString& name);

    // A file to attach, brought into the e-mail folder (copied in, replacing a file of the same
    // name, when it lies elsewhere): its name there, empty when it is no readable regular file.
    static QString bringIntoEmailFolder(const QString& path);

    // The addresses of a mail checked before anything is built: empty when the sender (when
    // given) and every piece of To, Cc and Bcc are addresses and there is a recipient; else the
    // message naming the first bad piece, or asking for an address.
    static QString addressProblem(const QString* sender, const OutgoingMail& mail);
    // The To text as the log and the customer decision take it: its addresses in lower case,
    // joined by ";" (placeholders and bad pieces dropped).
    static QString normalizedTo(const QString& to);

    // Throws AddressError on an address that is no address.
    static MimeMessage message(const MailAccount& account, const OutgoingMail& mail, bool draft = false);
    static Net::SmtpRequest smtpRequest(const MailAccount& account, const QString& password,
                                        const MimeMessage& message);

    // After a good send: the orders of the attachments are marked (to the customer when To is
    // a customer's address), the message logged, the user's sent-order list deleted. Marks
    // that fail are said, naming the orders left unmarked (returned); a failure to log is
    // passed over, as the send itself succeeded.
    static QList<int> recordSent(TDMTab& dm, const OutgoingMail& mail, int codUsu);

    // The desktop mail program (xdg-email) for a mail, as an argument vector: subject, body,
    // the attachments that exist and each address of To. Throws AddressError.
    static QStringList mailProgramArguments(const OutgoingMail& mail);
    static void setMailProgram(const QString& program); // tests
    static QString mailProgram();

    // The draft for the desktop's mail program: an .eml file (X-Unsent: 1) in the e-mail folder,
    // for the desktop's opener (MailProgramRun::openingDraft). Returns the file, empty when it
    // could not be written. Throws AddressError before writing anything.
    static QString writeDraft(const MailAccount& account, const OutgoingMail& mail);

    // Opens a regular file with the desktop's opener, started with none of this process's
    // open files, and waits for it: true when it ended cleanly, else `why` says why not.
    static bool openFile(const QString& path, QString* why = nullptr);
};

} // namespace Mail

Q_DECLARE_METATYPE(Mail::MailProgramResult)
