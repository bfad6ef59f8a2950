#pragma once
#include <QString>
#include <QtGlobal>

class MessageBackend;

// Every message and question of the program goes through here. The default backend shows the
// real windows; tests install a MessageRecorder (ui/message_recorder.h) instead.
class Messages {
public:
    enum class Window {
        Message,     // TRepMenFor, the rounded message window
        OrderNotice, // TRepMenAvisoPedidoFor, orders waiting
        Plain,       // the plain message box
        Question,    // a message box with buttons
    };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    // The message window; kind 1 shows the text in red, size 30. Returns when it has closed.
    static void showMessageForm(const QString& text, int kind = 0);
    static void showOrderNotice(const QString& text);
    // The plain message box.
    static void plain(const QString& text, const QString& caption = {}, Icon icon = Icon::None);
    // A question; closing the box without a button counts as No (Cancel where there is one).
    static Answer ask(const QString& text, Buttons buttons = Buttons::YesNo,
                      const QString& caption = {}, Icon icon = Icon::Question);

    // Installs `backend` (nullptr: the default) and returns the one installed before
    // (nullptr when it was the default). The caller keeps ownership.
    static MessageBackend* setBackend(MessageBackend* backend);
    static MessageBackend& backend();

    // How many messages and questions have been raised so far: a key's handler that raised one
    // has spoken, and what the key would do next waits for the user.
    static quint64 raised();
};

class MessageBackend {
public:
    virtual ~MessageBackend() = default;
    // window is Message or OrderNotice.
    virtual void messageWindow(Messages::Window window, int kind, const QString& text) = 0;
    virtual void plain(const QString& text, const QString& caption, Messages::Icon icon) = 0;
    virtual Messages::Answer ask(const QString& text, Messages::Buttons buttons,
                                 const QString& caption, Messages::Icon icon) = 0;
};

// The routines every window calls.
void ShowMessageForm(const QString& text);
void ShowMessageForm(int kind, const QString& text);
void ShowOrderNotice(const QString& text);
