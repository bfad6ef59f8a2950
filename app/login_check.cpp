#include "app/login_check.h"

#include "app/login.h"
#include "ui/user_action.h"

#include <QMetaObject>

using Secrets::PasswordVerifier;

LoginCheck::LoginCheck(Login& login, Verifier verifier, QObject* parent)
    : QObject(parent), login_(login), verifier_(verifier ? std::move(verifier) : Verifier(&PasswordVerifier::check))
{
    pool_.setMaxThreadCount(1);
}

LoginCheck::~LoginCheck()
{
    // the worker posts its result to this object: it must be done before the object goes
    pool_.waitForDone();
}

void LoginCheck::request(int codUsu, const QString& typed)
{
    ++generation_;
    pending_.reset();
    if (typed.isEmpty())
        return;
    const std::optional<QString> stored = runUserStep([&] { return login_.storedPassword(codUsu); });
    if (!stored || stored->isNull())
        return; // no such user, or the row could not be read (said)
    Job job{generation_, codUsu, *stored, typed};
    if (running_)
        pending_ = std::move(job);
    else
        start(std::move(job));
}

void LoginCheck::cancel()
{
    ++generation_;
    pending_.reset();
}

void LoginCheck::start(Job job)
{
    running_ = true;
    pool_.start([this, job, verifier = verifier_] {
        PasswordVerifier::Check c;
        try {
            c = verifier(job.stored, job.typed);
        } catch (const std::exception&) {
            c = {}; // a verifier that cannot be computed matches nothing
        }
        QMetaObject::invokeMethod(this, [this, job, c] { finished(job, c); }, Qt::QueuedConnection);
    });
}

void LoginCheck::finished(const Job& job, const PasswordVerifier::Check& c)
{
    running_ = false;
    if (job.generation == generation_ && c.matches) {
        if (!c.replacement.isEmpty())
            login_.storeReplacement(job.codUsu, job.stored, c.replacement);
        emit matched(job.codUsu);
        return;
    }
    if (pending_) {
        Job next = std::move(*pending_);
        pending_.reset();
        start(std::move(next));
    }
}
