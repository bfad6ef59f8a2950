#pragma once
#include <QLockFile>
#include <QProcess>
#include <QString>

// The distribution's Firebird server started by a test as a plain process on a free loopback
// port, with an account of the test's own created through the embedded security database, as
// several workstations share one database. Stopped (and the account dropped) by stop() or the
// destructor. One machine runs one such server at a time: the account is made in the one
// security database, which a running server holds, so a second test run on the machine waits
// for the first's server to stop.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    static bool installed();
    // Creates the account and starts the server; false with *why filled when it cannot.
    bool start(QString* why = nullptr);
    void stop();

    int port() const { return port_; }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }
    // "localhost/<port>:<file>", the form "ArqDir.txt" names a server database with.
    QString path(const QString& file) const;
    // Makes the program's connections use the test's account (the settings the start-up reads).
    void useAccount() const;

    // Runs an isql-fb script against the embedded security database.
    static bool isql(const QString& script, QString* output = nullptr);
    static int freePort();

private:
    QLockFile machineLock_;
    QString user_, password_;
    QProcess server_;
    int port_ = 0;
    bool userMade_ = false;
};
