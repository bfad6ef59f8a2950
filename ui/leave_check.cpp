#include "ui/leave_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {
// Waits on a pressed button for the end of its press (release, focus lost, hidden, gone).
class PressEnd final : public QObject {
public:
    PressEnd(QAbstractButton* button, QObject* context, std::function<void()> check)
        : QObject(button), context_(context), check_(std::move(check))
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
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
    void finish()
    {
        if (done_)
            return;
        done_ = true;
        // queued: the release is delivered (and the click run) first
        if (context_)
            QMetaObject::invokeMethod(context_, check_, Qt::QueuedConnection);
        deleteLater();
    }

    QPointer<QObject> context_;
    std::function<void()> check_;
    bool done_ = false;
};
} // namespace

void queueLeaveCheck(QObject* context, std::function<void()> check)
{
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context,
        [guard, check = std::move(check)] {
            if (!guard)
                return;
            auto* pressed = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (pressed && pressed->isDown()) {
                new PressEnd(pressed, guard, check);
                return;
            }
            check();
        },
        Qt::QueuedConnection);
}
