/*
 * Turns a mail and an account into an SMTP request, arguments for the desktop mail program or a
 * draft file, and does the bookkeeping after a send. Attachments travel as bare names:
 * bringIntoEmailFolder puts the file in the e-mail folder and attachmentPath finds it there again.
 * smtpRequest and writeDraft both serialise a MimeMessage, the latter one that message() makes for
 * it. The mail program's command is shared by the whole process and read when a MailProgramRun is
 * created without a program of its own.
 */
#include "mail/mail_dispatch.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "mail/mail_log.h"
#include "mail/sent_order_marks.h"
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "platform/core/child_process.h"
#include "platform/net/mail_address.h"
#include "platform/sheet/spreadsheet.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace Mail {
namespace {
QString& mailProgramCommand()
{
    // One command for the process, set up at first use. It is returned by reference so that
    // setMailProgram can replace it.
    static QString program = QStringLiteral("xdg-email");
    return program;
}
} // namespace

QString MailDispatch::attachmentPath(const QString& name)
{
    return AppPaths::safeChild(AppPaths::emailDir(), name);
}

QString MailDispatch::bringIntoEmailFolder(const QString& path)
{
    const QFileInfo fi(AppPaths::toNative(path));
    if (!fi.isFile() || !AppPaths::ensureDir(AppPaths::emailDir()))
        return {};
    const QString name = AppPaths::safeBaseName(fi.fileName());
    const QString target = AppPaths::safeChild(AppPaths::emailDir(), name);
    // A file already in the folder is its own target. Without this return, the remove below would
    // delete the very file that is to be attached.
    if (QFileInfo(target).absoluteFilePath() == fi.absoluteFilePath())
        return name;
    // QFile::copy does not overwrite, so a file of the same name has to go first.
    QFile::remove(target);
    return QFile::copy(fi.absoluteFilePath(), target) ? name : QString();
}

QString MailDispatch::addressProblem(const QString* sender, const OutgoingMail& mail)
{
    // A null sender skips this check. The fields follow in the order To, Cc, Bcc, and the first
    // bad piece ends the check.
    if (sender && !Net::isMailAddress(sender->trimmed().toLower()))
        return AddressError(*sender).message();
    qsizetype recipients = 0;
    for (const QString* field : {&mail.to, &mail.cc, &mail.bcc}) {
        const Net::AddressList l = Net::parseAddressList(*field);
        if (!l.ok())
            return AddressError(l.invalid).message();
        // The count runs over all three fields, so a mail with 0 in To, 0 in Cc and 1 in Bcc has a
        // recipient. An address given twice may count twice, since only zero matters.
        recipients += l.addresses.size();
    }
    return recipients == 0 ? MailTexts::kNoRecipient : QString();
}

QString MailDispatch::normalizedTo(const QString& to)
{
    return Net::parseAddressList(to).addresses.join(u';');
}

MimeMessage MailDispatch::message(const MailAccount& account, const OutgoingMail& mail, bool draft)
{
    MimeMessage m;
    m.fromName = account.nomeRemetente;
    m.fromAddress = account.email;
    m.to = mail.to;
    m.cc = mail.cc;
    m.bcc = mail.bcc;
    m.subject = mail.subject;
    m.body = mail.body;
    m.draft = draft;
    for (const QString& n : mail.attachmentNames)
        m.attachments << attachmentPath(n);
    return m;
}

Net::SmtpRequest MailDispatch::smtpRequest(const MailAccount& account, const QString& password,
                                          const MimeMessage& message)
{
    Net::SmtpRequest r;
    r.host = account.smtp;
    r.plan = Net::SmtpPlan::forAccount(account.servidor, account.porta, account.conexaoSegura);
    // The login name is the address just as stored, while `from` is trimmed and lower-cased, so
    // the two can differ in case and outer blanks.
    r.user = account.email;
    r.password = password;
    r.from = account.email.trimmed().toLower();
    r.recipients = message.recipients();
    r.message = message.build();
    return r;
}

// Runs once the mail has left, so a DbError from the marking is caught here and not reported as a
// failed send. The steps after it still run: the list file is deleted (codUsu 7 gives
// PedEnv007.TXT) and the mail logged.
QList<int> MailDispatch::recordSent(TDMTab& dm, const OutgoingMail& mail, int codUsu)
{
    const QString to = normalizedTo(mail.to);
    QList<int> orders = SentOrderMarks::orders(SentOrderMarks::collect(mail.attachmentNames));
    QList<int> unmarked;
    try {
        const bool toCustomer = SentOrderMarks::toIsCustomer(dm.KalmetQuib(), to);
        // For a customer's address the list is narrowed to that customer's orders before marking.
        if (toCustomer)
            orders = SentOrderMarks::ofCustomerAddress(dm.KalmetQuib(), orders, to);
        SentOrderMarks::mark(dm.KalmetQuibTransFB(), orders, toCustomer);
    } catch (const DbError& e) {
        // the mail went: only the marks are missing, and the user must know which
        unmarked = orders;
        if (!unmarked.isEmpty()) {
            QStringList numbers;
            for (int n : unmarked)
                numbers << QString::number(n);
            Messages::showMessageForm(QStringLiteral("O E-MAIL FOI ENVIADO, MAS ESTES PEDIDOS NÃO FORAM MARCADOS COMO ENVIADOS: ")
                                      + numbers.join(QStringLiteral(", ")) + u'\n' + e.logged());
        }
    }
    // The sending window may hold the list open; a failure to delete is passed over.
    QFile::remove(AppPaths::findIgnoringCase(AppPaths::emailDir() + QStringLiteral("/PedEnv")
                                             + QString::asprintf("%03d", codUsu) + QStringLiteral(".TXT")));
    runUserAction([&] {
        LoggedMail l;
        l.to = to;
        l.subject = mail.subject;
        l.body = mail.body;
        l.attachmentNames = mail.attachmentNames;
        l.userNumber = codUsu;
        MailLog::log(dm.KalmetQuib(), l);
    });
    return unmarked;
}

void MailDispatch::setMailProgram(const QString& program)
{
    // An empty name brings back the default, xdg-email.
    mailProgramCommand() = program.isEmpty() ? QStringLiteral("xdg-email") : program;
}

QString MailDispatch::mailProgram()
{
    return mailProgramCommand();
}

QStringList MailDispatch::mailProgramArguments(const OutgoingMail& mail)
{
    // An argument vector: no shell ever reads the subject, body, names or addresses.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.subject,
                     QStringLiteral("--body"), mail.body};
    for (const QString& n : mail.attachmentNames) {
        const QString path = attachmentPath(n);
        // An attachment no longer in the folder is left out, and the mail program still gets the
        // rest.
        if (QFileInfo(path).isFile())
            args << QStringLiteral("--attach") << path;
    }
    // The addresses come last, without an option before them, which is how xdg-email takes its
    // recipients.
    args << splitAddresses(mail.to);
    return args;
}

MailProgramRun::MailProgramRun(const QStringList& arguments, int waitMs, QObject* parent)
    : MailProgramRun(MailDispatch::mailProgram(), arguments, waitMs, parent)
{
}

MailProgramRun::MailProgramRun(const QString& program, const QStringList& arguments, int waitMs, QObject* parent)
    : QObject(parent)
{
    // The run is a child of this object and is deleted with it, so `finished` cannot arrive for an
    // object that is gone.
    auto* run = new ChildProcess::ProgramRun(program, arguments, waitMs, this);
    connect(run, &ChildProcess::ProgramRun::finished, this, [this](const ChildProcess::RunResult& r) {
        emit finished({r.clean, r.reason});
    });
}

MailProgramRun* MailProgramRun::openingDraft(const QString& draft, int waitMs, QObject* parent)
{
    // The path is made absolute so that it does not depend on the opener's working directory. With
    // a null parent the caller has to delete the returned object.
    return new MailProgramRun(ChildProcess::desktopOpener(), {QFileInfo(draft).absoluteFilePath()}, waitMs, parent);
}

int MailProgramRun::defaultWaitMs()
{
    bool ok = false;
    const int ms = AppSettings::value(QStringLiteral("mail/programWaitMs"), QStringLiteral("120000")).toInt(&ok);
    // "30000" is taken as it is, while "abc", "0" and "-5" fall back to 120000.
    return ok && ms > 0 ? ms : 120000;
}

QString MailDispatch::writeDraft(const MailAccount& account, const OutgoingMail& mail)
{
    if (!AppPaths::ensureDir(AppPaths::emailDir()))
        return {};
    // The time down to the millisecond goes into the name, so drafts written one after another get
    // files of their own.
    const QString path = AppPaths::emailDir() + QStringLiteral("/Rascunho_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) + QStringLiteral(".eml");
    QFile f(path);
    QByteArray bytes;
    try {
        // Built before the file is opened, so a failure here leaves no file behind. The first
        // matching handler runs, so AddressError must stand before the general one to reach the
        // caller; other failures become an empty path.
        bytes = message(account, mail, true).build();
    } catch (const AddressError&) {
        throw;
    } catch (const std::exception&) {
        return {};
    }
    // Fewer bytes taken than were built counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    f.close();
    return path;
}

bool MailDispatch::openFile(const QString& path, QString* why)
{
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        // `why` may be null, so it is tested before the reason is written.
        if (why)
            *why = QStringLiteral("O ARQUIVO NÃO EXISTE");
        return false;
    }
    return sheet::openWithDesktop(fi.absoluteFilePath(), why);
}

} // namespace Mail
