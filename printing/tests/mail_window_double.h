#pragma once
// Stands in for the e-mail window in the print tests: keeps the draft and the text of the
// first PDF its attachment list names while it is open, then reports the mail sent.
#include "print_fixture.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "ui/mail_handoff.h"

#include <QDialog>
#include <QFile>

namespace printtest {

// The text of the first PDF named in a list file of the e-mail folder.
inline QString listedPdfText(const QString& listName)
{
    QFile f(AppPaths::findIgnoringCase(AppPaths::emailDir() + u'/' + listName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString first = QString::fromLatin1(f.readLine()).trimmed();
    return pdfText(first);
}

class MailWindow : public QDialog, public MailWindowInterface {
    Q_OBJECT
    Q_INTERFACES(MailWindowInterface)
public:
    static inline QString pdfText;
    static inline MailDraft draft;
    void setDraft(const MailDraft& d) override
    {
        draft = d;
        pdfText = listedPdfText(OrderMailHandOff::attachmentListName(session().CodUsu));
        QMetaObject::invokeMethod(
            this,
            [this, d] {
                outcome_ = MailOutcome::Sent;
                if (d.onOutcome)
                    d.onOutcome(MailOutcome::Sent);
                accept();
            },
            Qt::QueuedConnection);
    }
    MailOutcome outcome() const override { return outcome_; }

private:
    MailOutcome outcome_ = MailOutcome::NotSent;
};

} // namespace printtest
