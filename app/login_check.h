#pragma once
#include "platform/secrets/password_verifier.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

class Login;

// The login check of the password box, off the GUI thread: each keystroke asks for a check of
// the box's text; the verifier runs on a worker of its own while the window keeps answering.
// A newer keystroke supersedes the pending one: only the latest text is checked next, and the
// result of a check whose text has since changed is dropped.
class LoginCheck : public QObject {
    Q_OBJECT
public:
    using Verifier = std::function<Secrets::PasswordVerifier::Check(const QString& stored, const QString& typed)>;

    // `verifier` stands in for the real one in tests.
    explicit LoginCheck(Login& login, Verifier verifier = {}, QObject* parent = nullptr);
    ~LoginCheck() override;

    // The box holds `typed` for user `codUsu` now. An empty text only cancels.
    void request(int codUsu, const QString& typed);
    // Drops whatever is pending or running (the panel went away).
    void cancel();
    bool busy() const { return running_; }

signals:
    // The latest text is the password of `codUsu` (a clear or outdated stored form has been
    // replaced by its new verifier already).
    void matched(int codUsu);

private:
    struct Job {
        quint64 generation = 0;
        int codUsu = 0;
        QString stored;
        QString typed;
    };
    void start(Job job);
    void finished(const Job& job, const Secrets::PasswordVerifier::Check& c);

    Login& login_;
    Verifier verifier_;
    QThreadPool pool_;
    quint64 generation_ = 0;
    bool running_ = false;
    std::optional<Job> pending_;
};
