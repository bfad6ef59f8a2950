#pragma once
#include <QObject>

class QSocketNotifier;

// Takes SIGTERM, SIGINT and SIGHUP (log-out, shutdown, `kill`, a closed terminal) from their
// default handling and hands them to the event loop as `received`. Installed before the first
// database attachment: the embedded engine then leaves these signals to the program instead of
// shutting its attachments down under it. One instance per process.
class SessionSignals : public QObject {
    Q_OBJECT
public:
    explicit SessionSignals(QObject* parent = nullptr);
    ~SessionSignals() override;
    bool installed() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};
