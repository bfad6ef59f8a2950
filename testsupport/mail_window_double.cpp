/*
 * Records the drafts handed to the e-mail window in static state that all instances share, then
 * closes each window by itself. setDraft() takes the snapshot first, runs the test's hook next and
 * queues the close last. install() clears the record, while uninstall() leaves it readable.
 */
#include "mail_window_double.h"

#include "data/session.h"
#include "platform/core/app_paths.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QFile>

namespace kqtest {

QString MailWindowDouble::Seen::firstListed() const
{
    const qsizetype end = list.indexOf('\n');
    return QString::fromLatin1(end < 0 ? list : list.left(end)).trimmed();
}

void MailWindowDouble::install(MailOutcome a)
{
    seen.clear();
    answer = a;
    whileOpen = {};
    windowRegistry().registerWindow<MailWindowDouble>(QString::fromLatin1(MailHandoff::kWindowName));
}

void MailWindowDouble::uninstall()
{
    windowRegistry().unregisterFactory(QString::fromLatin1(MailHandoff::kWindowName));
    whileOpen = {};
}

QList<MailDraft> MailWindowDouble::drafts()
{
    QList<MailDraft> all;
    for (const Seen& s : seen)
        all << s.draft;
    return all;
}

void MailWindowDouble::setDraft(const MailDraft& d)
{
    // the name the e-mail window reads the user's list under
    const QString listName = QStringLiteral("Anexo%1.TXT").arg(session().CodUsu, 3, 10, QChar(u'0'));
    // User 7 gives "Anexo007.TXT".
    QFile list(AppPaths::findIgnoringCase(AppPaths::emailDir() + u'/' + listName));
    Seen s{d, list.open(QIODevice::ReadOnly), {},
           QDir(AppPaths::emailDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)};
    if (s.listFound)
        s.list = list.readAll();
    // Stored before the hook runs, so whileOpen can already read last().
    seen << s;
    if (whileOpen)
        whileOpen();
    // Read after the hook, which may still change the answer.
    outcome_ = answer;
    // Queued so that setDraft() returns to its caller before the window closes.
    QMetaObject::invokeMethod(
        this,
        [this, d] {
            if (outcome_ == MailOutcome::Sent) {
                if (d.onOutcome)
                    d.onOutcome(MailOutcome::Sent);
                accept();
            } else {
                reject();
            }
        },
        Qt::QueuedConnection);
}

} // namespace kqtest
