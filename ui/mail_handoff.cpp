/*
 * Opens the e-mail window by its registered name and hands it a draft through MailWindowInterface.
 * openMailWindow() wraps the caller's outcome hook to learn the result of the modal run;
 * showMailWindow() passes the draft on unchanged and returns at once with whether the window was
 * available.
 */
#include "ui/mail_handoff.h"
#include "ui/window_registry.h"

#include <QWidget>
#include <memory>

namespace {
MailWindowInterface* mailWindowOf(QWidget* w)
{
    // Gives null for a widget that does not implement the interface; the callers then set no
    // draft.
    return w ? qobject_cast<MailWindowInterface*>(w) : nullptr;
}
}

bool mailWindowAvailable()
{
    return windowRegistry().isAvailable(QString::fromLatin1(MailHandoff::kWindowName));
}

MailOutcome openMailWindow(const MailDraft& draft)
{
    if (!mailWindowAvailable())
        return MailOutcome::NotSent;
    // Shared: the window may outlive this call by a deferred delete.
    auto result = std::make_shared<MailOutcome>(MailOutcome::NotSent);
    MailDraft d = draft;
    const auto callerHook = draft.onOutcome;
    d.onOutcome = [result, callerHook](MailOutcome o) {
        // NotSent never overwrites an earlier success: Sent followed by NotSent still returns
        // Sent. The caller's hook hears both.
        if (o != MailOutcome::NotSent)
            *result = o;
        if (callerHook)
            callerHook(o);
    };
    windowRegistry().showModal(QString::fromLatin1(MailHandoff::kWindowName), [&d](QWidget* w) {
        if (MailWindowInterface* m = mailWindowOf(w))
            m->setDraft(d);
    });
    return *result;
}

bool showMailWindow(const MailDraft& draft)
{
    if (!mailWindowAvailable())
        return false;
    windowRegistry().showModeless(QString::fromLatin1(MailHandoff::kWindowName), [&draft](QWidget* w) {
        if (MailWindowInterface* m = mailWindowOf(w))
            m->setDraft(draft);
    });
    return true;
}
