#pragma once
// A peer on 127.0.0.1 that takes every connection and never says a word: a server that does
// not answer. Closed, its port refuses connections.
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace kqtest {

class SilentPeer {
public:
    SilentPeer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                held_ << s; // children of the server: kept open until it goes
        });
    }
    bool listen() { return server_.listen(QHostAddress::LocalHost); }
    // Zero once closed: read it before.
    int port() const { return server_.serverPort(); }
    void close() { server_.close(); }
    // Connections taken so far.
    int taken() const { return int(held_.size()); }

private:
    QTcpServer server_;
    QList<QTcpSocket*> held_;
};

} // namespace kqtest
