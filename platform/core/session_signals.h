#pragma once
#include <QObject>

class QSocketNotifier;

// Takes SIGTERM, SIGINT and SIGHUP (log-out, shutdown, `kill`, a closed terminal) from their
// default handling and hands them to the event loop as `received`. The embedded engine puts its
// own SIGINT and SIGTERM handlers in on its first attachment, whatever was there before, and
// would then shut its attachments down under the program: whoever attaches calls `reclaim()`
// afterwards. One instance per process.
class SessionSignals : public QObject {
    Q_OBJECT
public:
    explicit SessionSignals(QObject* parent = nullptr);
    ~SessionSignals() override;
    bool installed() const { return notifier_ != nullptr; }
    // Puts the program's handlers back; no effect before an instance exists.
    static void reclaim();

signals:
    void received(int signalNumber);

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};
