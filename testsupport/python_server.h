#pragma once
// A test server script run by /usr/bin/python3 that prints "PORT n" on its first line once it
// listens on 127.0.0.1; killed with its owner.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace kqtest {

class PythonServerProcess {
public:
    PythonServerProcess() = default;
    ~PythonServerProcess();
    PythonServerProcess(const PythonServerProcess&) = delete;
    PythonServerProcess& operator=(const PythonServerProcess&) = delete;

    // Starts the script (a path under the source tree) with its arguments and waits for its port.
    bool start(const QString& script, const QStringList& args, QString* error = nullptr);
    int port() const { return port_; }
    // Holds the process (SIGSTOP) or lets it go on (SIGCONT); false when it is not running.
    bool hold(bool stopped);

private:
    std::unique_ptr<QProcess> proc_;
    int port_ = 0;
};

} // namespace kqtest
