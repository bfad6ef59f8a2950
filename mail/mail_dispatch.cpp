#include "mail/mail_dispatch.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "mail/mail_log.h"
#include "mail/sent_order_marks.h"
#include "platform/core/app_paths.h"
#include "platform/sheet/spreadsheet.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Mail {
namespace {
QString& mailProgramCommand()
{
    static QString program = QStringLiteral("xdg-email");
    return program;
}
std::function<bool(const QString&)>& desktopOpener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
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
    if (QFileInfo(target).absoluteFilePath() == fi.absoluteFilePath())
        return name;
    QFile::remove(target);
    return QFile::copy(fi.absoluteFilePath(), target) ? name : QString();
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
    r.user = account.email;
    r.password = password;
    r.from = account.email.trimmed().toLower();
    r.recipients = message.recipients();
    r.message = message.build();
    return r;
}

void MailDispatch::recordSent(TDMTab& dm, const OutgoingMail& mail, int codUsu)
{
    try {
        const bool toCustomer = SentOrderMarks::toIsCustomer(dm.KalmetQuib(), mail.to);
        SentOrderMarks::mark(dm.KalmetQuibTransFB(),
                             SentOrderMarks::orders(SentOrderMarks::collect(mail.attachmentNames)), toCustomer);
    } catch (const DbError&) {
    }
    // The sending window may hold the list open; a failure to delete is passed over.
    QFile::remove(AppPaths::findIgnoringCase(AppPaths::emailDir() + QStringLiteral("/PedEnv")
                                             + QString::asprintf("%03d", codUsu) + QStringLiteral(".TXT")));
    try {
        LoggedMail l;
        l.to = mail.to;
        l.subject = mail.subject;
        l.body = mail.body;
        l.attachmentNames = mail.attachmentNames;
        l.userNumber = codUsu;
        MailLog::log(dm.KalmetQuib(), l);
    } catch (const DbError&) {
    }
}

void MailDispatch::setMailProgram(const QString& program)
{
    mailProgramCommand() = program.isEmpty() ? QStringLiteral("xdg-email") : program;
}

QString MailDispatch::mailProgram()
{
    return mailProgramCommand();
}

int MailDispatch::runMailProgram(const OutgoingMail& mail)
{
    // An argument vector: no shell ever reads the subject, body or names.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.subject,
                     QStringLiteral("--body"), mail.body};
    for (const QString& n : mail.attachmentNames) {
        const QString path = attachmentPath(n);
        if (QFileInfo(path).isFile())
            args << QStringLiteral("--attach") << path;
    }
    args << mail.to.trimmed();
    QProcess p;
    p.start(mailProgramCommand(), args);
    if (!p.waitForStarted(10000))
        return -1;
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

QString MailDispatch::openDraft(const MailAccount& account, const OutgoingMail& mail)
{
    if (!AppPaths::ensureDir(AppPaths::emailDir()))
        return {};
    const QString path = AppPaths::emailDir() + QStringLiteral("/Rascunho_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) + QStringLiteral(".eml");
    QFile f(path);
    try {
        const QByteArray bytes = message(account, mail, true).build();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
    } catch (const std::exception&) {
        return {};
    }
    f.close();
    return openFile(path) ? path : QString();
}

bool MailDispatch::openFile(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    if (desktopOpener())
        return desktopOpener()(fi.absoluteFilePath());
    return sheet::openWithDesktop(fi.absoluteFilePath());
}

void MailDispatch::setOpener(std::function<bool(const QString&)> opener)
{
    desktopOpener() = std::move(opener);
}

} // namespace Mail
