#include "platform/core/session_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sessionsignals {
int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls here: one byte into the pipe.
extern "C" void onSessionSignal(int sig)
{
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &b, 1);
    errno = saved;
}
}

SessionSignals::SessionSignals(QObject* parent) : QObject(parent)
{
    using namespace sessionsignals;
    if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    reclaim();
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionSignals::readPipe);
}

void SessionSignals::reclaim()
{
    using namespace sessionsignals;
    if (pipeFds[1] < 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = onSessionSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &sa, nullptr);
}

SessionSignals::~SessionSignals()
{
    // The handlers stay: a signal while the program is already ending goes into the pipe
    // and is ignored, instead of killing the process half-way through closing its files.
    delete notifier_;
    notifier_ = nullptr;
}

void SessionSignals::readPipe()
{
    unsigned char buf[16];
    ssize_t n;
    while ((n = ::read(sessionsignals::pipeFds[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit received(buf[i]);
}
