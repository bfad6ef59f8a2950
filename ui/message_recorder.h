#pragma once
#include "ui/messages.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>

// Stands in for the message windows in tests: records every message and question and answers
// questions from a queue, so nothing waits on a window or a timer. Installed for its lifetime.
class MessageRecorder final : public MessageBackend {
public:
    struct Entry {
        Messages::Window window = Messages::Window::Message;
        int kind = 0; // message window: 1 = red, size 30
        QString text;
        QString caption;
        Messages::Icon icon = Messages::Icon::None;
        Messages::Buttons buttons = Messages::Buttons::Ok;
        Messages::Answer answer = Messages::Answer::Ok;
    };

    MessageRecorder() : previous_(Messages::setBackend(this)) {}
    ~MessageRecorder() override { Messages::setBackend(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Answers for the next questions, first in first out. With the queue empty a question gets
    // `fallback` and counts in unanswered(). An Ok question takes nothing from the queue.
    void queueAnswers(std::initializer_list<Messages::Answer> answers)
    {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }
    Messages::Answer fallback = Messages::Answer::No;
    int unanswered() const { return unanswered_; }
    int pendingAnswers() const { return int(answers_.size()); }

    // Runs while a message or question is "on screen" (after it is recorded).
    std::function<void(const Entry&)> onMessage;

    const QList<Entry>& entries() const { return entries_; }
    QStringList texts() const
    {
        QStringList out;
        for (const Entry& e : entries_)
            out << e.text;
        return out;
    }
    QStringList texts(Messages::Window window) const
    {
        QStringList out;
        for (const Entry& e : entries_)
            if (e.window == window)
                out << e.text;
        return out;
    }
    bool contains(const QString& text) const { return texts().contains(text); }
    Entry last() const { return entries_.isEmpty() ? Entry{} : entries_.last(); }
    void clear()
    {
        entries_.clear();
        answers_.clear();
        unanswered_ = 0;
    }

    void messageWindow(Messages::Window window, int kind, const QString& text) override
    {
        Entry e;
        e.window = window;
        e.kind = kind;
        e.text = text;
        record(e);
    }
    void plain(const QString& text, const QString& caption, Messages::Icon icon) override
    {
        Entry e;
        e.window = Messages::Window::Plain;
        e.text = text;
        e.caption = caption;
        e.icon = icon;
        record(e);
    }
    Messages::Answer ask(const QString& text, Messages::Buttons buttons, const QString& caption,
                         Messages::Icon icon) override
    {
        Entry e;
        e.window = Messages::Window::Question;
        e.text = text;
        e.caption = caption;
        e.icon = icon;
        e.buttons = buttons;
        if (buttons == Messages::Buttons::Ok) {
            e.answer = Messages::Answer::Ok;
        } else if (!answers_.empty()) {
            e.answer = answers_.front();
            answers_.pop_front();
        } else {
            e.answer = fallback;
            ++unanswered_;
        }
        record(e);
        return e.answer;
    }

private:
    void record(const Entry& e)
    {
        entries_.append(e);
        if (onMessage)
            onMessage(e);
    }

    MessageBackend* previous_;
    QList<Entry> entries_;
    std::deque<Messages::Answer> answers_;
    int unanswered_ = 0;
};
