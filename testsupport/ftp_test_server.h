#pragma once
// An FTP server for the tests (testsupport/ftp_server.py on pyftpdlib) over a folder of the
// test, on 127.0.0.1 and an ephemeral port; active and passive data connections.
#include "testsupport/python_server.h"

#include <QString>
#include <QStringList>

namespace kqtest {

class FtpTestServer {
public:
    struct Options {
        bool mlsd = true;       // false: a server that knows only LIST
        qint64 stopAfter = 0;   // > 0: the server process ends once a transfer moved that many bytes
        // The wait before a refused login's reply: short, as the tests only need the refusal (-1:
        // pyftpdlib's own 3 s).
        int refusedLoginDelayMs = 50;
    };
    explicit FtpTestServer(QString root) : FtpTestServer(std::move(root), Options{}) {}
    FtpTestServer(QString root, Options options) : root_(std::move(root)), options_(options) {}

    // Before start: "PEDIDOS=elr" gives that folder pyftpdlib's permissions given ("elr" read
    // only; without "f" no rename).
    void addFolderPerm(const QString& folderAndPerms) { folderPerms_ << folderAndPerms; }
    bool start(QString* error = nullptr);
    int port() const { return server_.port(); }
    // Held, the server answers nothing until let go: a client meanwhile waits as on a slow one.
    bool hold(bool stopped) { return server_.hold(stopped); }
    QString root() const { return root_; }

    static QString user() { return QStringLiteral("agencia"); }
    static QString password() { return QStringLiteral("s3nh@ftp"); }

private:
    QString root_;
    Options options_;
    QStringList folderPerms_;
    PythonServerProcess server_;
};

} // namespace kqtest
