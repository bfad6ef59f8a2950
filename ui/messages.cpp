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

// While a message is up the focus is the message's; when it closes, the field that had the
// focus (the one the message is about) has it again, as after a window switch.
class FocusReturn {
public:
    FocusReturn() : field_(QApplication::focusWidget()) {}
    ~FocusReturn()
    {
        if (!field_ || !field_->isVisible() || QApplication::focusWidget() == field_)
            return;
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != field_->window())
            return; // another modal window is still up
        field_->window()->activateWindow();
        field_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> field_;
};

// The real windows.
class WindowBackend final : public MessageBackend {
public:
    void messageWindow(Messages::Window window, int kind, const QString& text) override
    {
        FocusReturn back;
        MessageWindowBase* w = nullptr;
        if (window == Messages::Window::OrderNotice) {
            w = new TRepMenAvisoPedidoFor;
        } else {
            w = new TRepMenFor;
            w->setKind(kind);
        }
        w->setMessage(text);
        w->exec(); // frees itself on close
    }

    void plain(const QString& text, const QString& caption, Messages::Icon icon) override
    {
        FocusReturn back;
        QMessageBox box(boxIcon(icon), boxCaption(caption), text, QMessageBox::Ok);
        box.exec();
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
        QMessageBox box(boxIcon(icon), boxCaption(caption), text, set);
        box.exec();
        switch (box.standardButton(box.clickedButton())) {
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

void Messages::showMessageForm(const QString& text, int kind)
{
    backend().messageWindow(Window::Message, kind, text);
}

void Messages::showOrderNotice(const QString& text)
{
    backend().messageWindow(Window::OrderNotice, 0, text);
}

void Messages::plain(const QString& text, const QString& caption, Icon icon)
{
    backend().plain(text, caption, icon);
}

Messages::Answer Messages::ask(const QString& text, Buttons buttons, const QString& caption, Icon icon)
{
    return backend().ask(text, buttons, caption, icon);
}

void ShowMessageForm(const QString& text) { Messages::showMessageForm(text); }
void ShowMessageForm(int kind, const QString& text) { Messages::showMessageForm(text, kind); }
void ShowOrderNotice(const QString& text) { Messages::showOrderNotice(text); }
