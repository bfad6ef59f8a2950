#pragma once
#include "platform/net/net_settings.h"

#include <QByteArray>
#include <QString>

typedef void CURL;

// One libcurl easy handle with the settings every transfer of this program takes: TLS 1.2 or
// newer, the peer's chain and host name checked, the time-outs, no signals (the transfers run on
// workers). The SMTP client, and the HTTPS and FTP transfers, build on it.
namespace Net {

class CurlHandle {
public:
    explicit CurlHandle(const TransferLimits& limits);
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return curl_; }
    // Clears every option a transfer set and applies the common ones again; the handle keeps
    // its open connections, so the next transfer to the same peer reuses them (FTP's login).
    void reset();
    bool valid() const { return curl_ != nullptr; }
    // libcurl's own text of the last failure (filled by perform()).
    QString errorText() const;
    // Runs the transfer; returns libcurl's code (0 = done).
    int perform();
    // The last reply line the peer sent (server responses only; what we send is never kept).
    QString lastReply() const { return lastReply_; }
    // The last reply that refused something (a 4xx or 5xx line).
    QString lastRefusal() const { return lastRefusal_; }
    long responseCode() const;

private:
    static int onDebug(CURL*, int type, char* data, size_t size, void* self);
    void applyCommonOptions();

    TransferLimits limits_;
    CURL* curl_ = nullptr;
    char error_[256] = {};
    QString lastReply_;
    QString lastRefusal_;
};

// libcurl's global start, once per process.
void ensureCurlGlobal();

} // namespace Net
