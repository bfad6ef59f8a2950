/*
 * Lets Enter press the focused push button of a window, through an event filter that swallows the
 * key once a button was clicked.
 */
#include "ui/button_enter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

bool pressFocusedButton(QWidget* window, const QKeyEvent* key)
{
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Shift, Ctrl or Alt still
    // rule the press out.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || button->window() != window || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

namespace {
class ButtonEnter final : public QObject {
public:
    // As a child of the window, the filter is deleted together with it.
    explicit ButtonEnter(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == window_ && event->type() == QEvent::KeyPress
            && pressFocusedButton(window_, static_cast<QKeyEvent*>(event));
    }

private:
    QWidget* window_;
};
} // namespace

void pressButtonsOnEnter(QWidget* window)
{
    if (window)
        new ButtonEnter(window);
}
