#include "ui/leave_check.h"

#include "ui/styled_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {
const char* const kWatchName = "kq_leave_check";

// The windows whose leave check is running now. The focus such a check moves (back to its
// field, or on) leaves no field of that window: the clerk left none, so no other field's check
// runs then, and two refusing checks cannot pull the focus back and forth between them.
QList<const QWidget*>& checkingWindows()
{
    static QList<const QWidget*> windows;
    return windows;
}

bool checkRunsIn(const QWidget* window) { return window && checkingWindows().contains(window); }

bool runGuarded(const QWidget* window, const std::function<bool()>& check)
{
    if (!window)
        return check();
    checkingWindows().append(window);
    struct Done {
        const QWidget* window;
        ~Done() { checkingWindows().removeOne(window); }
    } done{window};
    return check();
}

const QWidget* windowOf(const QObject* context)
{
    const auto* w = qobject_cast<const QWidget*>(context);
    return w ? w->window() : nullptr;
}

// A check waiting for its turn; it runs once.
struct Pending {
    QPointer<QObject> context;
    std::function<bool()> check;
    bool beforeClick = false; // a refusing check: at the press's end, ahead of the click
    bool done = false;

    bool run()
    {
        if (done || !context)
            return true;
        done = true;
        return runGuarded(windowOf(context), check);
    }
    void runQueued(const std::shared_ptr<Pending>& self)
    {
        if (done || !context)
            return;
        QMetaObject::invokeMethod(context, [self] { self->run(); }, Qt::QueuedConnection);
    }
};
using PendingPtr = std::shared_ptr<Pending>;

// Waits on a pressed button for the end of its press (release, focus lost, hidden, gone).
class PressEnd final : public QObject {
public:
    PressEnd(QAbstractButton* button, PendingPtr pending) : QObject(button), button_(button), pending_(std::move(pending))
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (pending_->done)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* release = static_cast<QMouseEvent*>(event);
            if (pending_->beforeClick && release->button() == Qt::LeftButton)
                return checkThenClick(release->position().toPoint());
            finish();
            break;
        }
        case QEvent::FocusOut:
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // queued: the release is delivered (and the click run) first
    void finish()
    {
        pending_->runQueued(pending_);
        deleteLater();
    }

    // The check before the release reaches the button; true swallows the release.
    bool checkThenClick(QPoint at)
    {
        QPointer<PressEnd> self(this);
        QPointer<QAbstractButton> button(button_);
        const bool pressed = button_->isDown();
        const bool inside = button_->rect().contains(at);
        const bool accepted = pending_->run();
        if (!self || !button)
            return true;
        deleteLater();
        if (!accepted) {
            button->setDown(false);
            return true; // refused: the click is dropped
        }
        if (button->isDown())
            return false; // the release clicks, on what the field shows now
        // the check moved the focus on, which let the button up: the click the press ended in
        if (pressed && inside && button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }

    QPointer<QAbstractButton> button_;
    PendingPtr pending_;
};

void queuePending(QObject* context, const PendingPtr& pending)
{
    QMetaObject::invokeMethod(
        context,
        [pending] {
            if (pending->done || !pending->context)
                return;
            auto* pressed = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (pressed && pressed->isDown()) {
                new PressEnd(pressed, pending);
                return;
            }
            pending->run();
        },
        Qt::QueuedConnection);
}

// Whether the last key a hand gave was Esc: a field left on it is left by Esc, whichever
// filter moved the focus on it.
class EscTracker final : public QObject {
public:
    static EscTracker& instance()
    {
        static EscTracker* t = [] {
            auto* created = new EscTracker(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *t;
    }
    bool lastWasEsc() const { return esc_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            esc_ = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            esc_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    bool esc_ = false;
};

// The leave check of one field.
class LeaveWatch final : public QObject {
public:
    LeaveWatch(QWidget* field, std::function<bool()> check, std::function<bool()> when)
        : QObject(field), field_(field), check_(std::move(check)), when_(std::move(when))
    {
        setObjectName(QString::fromLatin1(kWatchName));
        EscTracker::instance();
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || IsWindowSwitch(event))
            return false;
        if (EscTracker::instance().lastWasEsc() || !field_->window()->isVisible() || checkRunsIn(field_->window())
            || (when_ && !when_()))
            return false;
        queueLeaveCheck(field_, check_, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }

private:
    QWidget* field_;
    std::function<bool()> check_;
    std::function<bool()> when_;
};
} // namespace

void queueLeaveCheck(QObject* context, std::function<void()> check)
{
    auto pending = std::make_shared<Pending>();
    pending->context = context;
    pending->check = [check = std::move(check)] {
        check();
        return true;
    };
    queuePending(context, pending);
}

void queueLeaveCheck(QWidget* field, std::function<bool()> check, Qt::FocusReason reason)
{
    auto pending = std::make_shared<Pending>();
    pending->context = field;
    pending->check = std::move(check);
    pending->beforeClick = true;
    // A press took the focus to a button: the press has not reached it yet, and a quick hand's
    // release may come before the events queued now, so the check waits on the button now.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (reason == Qt::MouseFocusReason && button && button->window() == field->window()) {
        new PressEnd(button, pending);
        return;
    }
    queuePending(field, pending);
}

bool runLeaveCheck(QWidget* field, const std::function<bool()>& check)
{
    if (checkRunsIn(field->window()))
        return true;
    return runGuarded(field->window(), check);
}

void watchLeave(QWidget* field, std::function<bool()> check, std::function<bool()> when)
{
    new LeaveWatch(field, std::move(check), std::move(when));
}

QList<QWidget*> leaveCheckedFields(const QWidget* window)
{
    QList<QWidget*> out;
    if (!window)
        return out;
    for (QObject* watch : window->findChildren<QObject*>(QString::fromLatin1(kWatchName)))
        if (auto* field = qobject_cast<QWidget*>(watch->parent()); field && field->window() == window && !out.contains(field))
            out << field;
    return out;
}
