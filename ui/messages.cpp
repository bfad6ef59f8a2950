#include "ui/messages.h"

#include "ui/message_window.h"
#include "ui/order_notice_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Warning: return QMessageBox::Warning;
    case Messages::Icon::Error: return QMessageBox::Critical;
    case Messages::Icon::Question: return QMessageBox::Question;
    case Messages::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString boxCaption(const QString& caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

// The window a message is about: the one with the focus, else the active one; a pop-up (a
// list, a calendar) stands for the window it drops from, and closes under the message.
QWidget* raisingWindow()
{
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
    if (!w)
        w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    while (w && w->windowType() == Qt::Popup && w->parentWidget())
        w = w->parentWidget()->window();
    return w && w->isVisible() ? w : nullptr;
}

// While a message is up the focus is the message's; when it closes, the window it was raised
// from is active again, with the field that had the focus (the one the message is about), as
// after a window switch. The message is that window's own (its transient), so a window
// manager, too, gives the focus back to it rather than to the window below.
class FocusReturn {
public:
    FocusReturn() : field_(QApplication::focusWidget()), window_(raisingWindow()) {}
    QWidget* window() const { return window_; }
    ~FocusReturn()
    {
        QWidget* back = field_ ? field_->window() : window_.data();
        if (!back || !back->isVisible())
            return;
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != back)
            return; // another modal window is still up
        if (QApplication::activeWindow() != back)
            back->activateWindow();
        if (field_ && field_->isVisible() && QApplication::focusWidget() != field_)
            field_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> field_;
    QPointer<QWidget> window_;
};

// The real windows.
class WindowBackend final : public MessageBackend {
public:
    void messageWindow(Messages::Window window, int kind, const QString& text) override
    {
        FocusReturn back;
        MessageWindowBase* w = nullptr;
        if (window == Messages::Window::OrderNotice) {
            w = new TRepMenAvisoPedidoFor(back.window());
        } else {
            w = new TRepMenFor(back.window());
            w->setKind(kind);
        }
        w->setMessage(text);
        w->exec(); // frees itself on close
    }

    void plain(const QString& text, const QString& caption, Messages::Icon icon) override
    {
        FocusReturn back;
        // on the heap: the window it belongs to may go while it is up, and takes it along
        QPointer<QMessageBox> box = new QMessageBox(boxIcon(icon), boxCaption(caption), text, QMessageBox::Ok, back.window());
        box->exec();
        delete box.data();
    }

    Messages::Answer ask(const QString& text, Messages::Buttons buttons, const QString& caption,
                         Messages::Icon icon) override
    {
        FocusReturn back;
        QMessageBox::StandardButtons set = QMessageBox::Ok;
        if (buttons == Messages::Buttons::YesNo)
            set = QMessageBox::Yes | QMessageBox::No;
        else if (buttons == Messages::Buttons::YesNoCancel)
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        QPointer<QMessageBox> box = new QMessageBox(boxIcon(icon), boxCaption(caption), text, set, back.window());
        box->exec();
        const QMessageBox::StandardButton chosen = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
        delete box.data();
        switch (chosen) {
        case QMessageBox::Ok: return Messages::Answer::Ok;
        case QMessageBox::Yes: return Messages::Answer::Yes;
        case QMessageBox::No: return Messages::Answer::No;
        case QMessageBox::Cancel: return Messages::Answer::Cancel;
        default: break;
        }
        switch (buttons) {
        case Messages::Buttons::Ok: return Messages::Answer::Ok;
        case Messages::Buttons::YesNo: return Messages::Answer::No;
        case Messages::Buttons::YesNoCancel: break;
        }
        return Messages::Answer::Cancel;
    }
};

MessageBackend* installed = nullptr;
quint64 raisedSoFar = 0;

} // namespace

MessageBackend* Messages::setBackend(MessageBackend* backend)
{
    MessageBackend* before = installed;
    installed = backend;
    return before;
}

MessageBackend& Messages::backend()
{
    static WindowBackend windows;
    return installed ? *installed : windows;
}

quint64 Messages::raised() { return raisedSoFar; }

void Messages::showMessageForm(const QString& text, int kind)
{
    ++raisedSoFar;
    backend().messageWindow(Window::Message, kind, text);
}

void Messages::showOrderNotice(const QString& text)
{
    ++raisedSoFar;
    backend().messageWindow(Window::OrderNotice, 0, text);
}

void Messages::plain(const QString& text, const QString& caption, Icon icon)
{
    ++raisedSoFar;
    backend().plain(text, caption, icon);
}

Messages::Answer Messages::ask(const QString& text, Buttons buttons, const QString& caption, Icon icon)
{
    ++raisedSoFar;
    return backend().ask(text, buttons, caption, icon);
}

void ShowMessageForm(const QString& text) { Messages::showMessageForm(text); }
void ShowMessageForm(int kind, const QString& text) { Messages::showMessageForm(text, kind); }
void ShowOrderNotice(const QString& text) { Messages::showOrderNotice(text); }
