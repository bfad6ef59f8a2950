#pragma once
#include "platform/net/net_settings.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>

// One HTTPS GET through libcurl: HTTPS only (TLS 1.2 or newer, chain and host checked by
// CurlHandle), no redirects followed, a whole-transfer time-out and a cap on the answer's size.
// Blocking: windows run it on a worker (getAsync) and stay disabled meanwhile.
namespace Net {

struct HttpsRequest {
    QUrl url;
    int totalTimeoutMs = 20000;      // the whole transfer, handshake included
    qint64 maxBytes = 1024 * 1024;   // a longer answer is a failure
};

struct HttpsResult {
    enum class Status {
        Answered,     // the server answered (any HTTP status: see httpStatus)
        NotHttps,     // the address is not an https:// address with a host; nothing was sent
        NotConnected, // no connection, refused or untrusted peer, time-out
        TooLarge,     // the answer passed maxBytes
    };
    Status status = Status::NotConnected;
    long httpStatus = 0;
    QByteArray body;
    QString error; // libcurl's text of the failure
    // A 2xx answer.
    bool ok() const { return status == Status::Answered && httpStatus >= 200 && httpStatus < 300; }
};

class HttpsClient {
public:
    explicit HttpsClient(TransferLimits limits = defaultLimits()) : limits_(std::move(limits)) {}

    HttpsResult get(const HttpsRequest& request) const;
    // On a worker thread; touches no widget.
    QFuture<HttpsResult> getAsync(const HttpsRequest& request) const;

private:
    TransferLimits limits_;
};

} // namespace Net
