#pragma once
#include "platform/net/net_settings.h"
#include "platform/net/smtp_plan.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

// Sends one ready message (RFC 5322 bytes) to an SMTP server through libcurl. Blocking: the
// windows run it on a worker (sendAsync) and stay disabled meanwhile.
namespace Net {

struct SmtpRequest {
    QString host;
    SmtpPlan plan;
    QString user;
    QString password;
    QString from;           // envelope sender
    QStringList recipients; // envelope: To, Cc and Bcc together
    QByteArray message;     // the whole message, CR LF line ends
};

struct SmtpResult {
    enum class Status {
        Sent,
        NotConnected,   // no connection, no TLS, untrusted peer, time-out
        Refused,        // the server answered with a refusal
        SecureRequired, // a plain connection and the server wants authentication
    };
    Status status = Status::NotConnected;
    QString reply;  // the server's refusal line, or libcurl's text
    bool ok() const { return status == Status::Sent; }
};

class SmtpClient {
public:
    explicit SmtpClient(TransferLimits limits = defaultLimits()) : limits_(std::move(limits)) {}

    SmtpResult send(const SmtpRequest& request) const;
    // On a worker thread; touches no widget.
    QFuture<SmtpResult> sendAsync(const SmtpRequest& request) const;

private:
    SmtpResult probe(const SmtpRequest& request) const;
    TransferLimits limits_;
};

} // namespace Net
