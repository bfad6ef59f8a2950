#include "platform/net/https_get.h"
#include "platform/net/curl_handle.h"

#include <QtConcurrent>
#include <curl/curl.h>

namespace Net {
namespace {

struct HttpsSink {
    QByteArray* body = nullptr;
    qint64 max = 0;
    bool overflow = false;
};

size_t httpsWriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<HttpsSink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + qint64(n) > sink->max) {
        sink->overflow = true;
        return 0; // libcurl stops with a write error
    }
    sink->body->append(data, qsizetype(n));
    return n;
}

} // namespace

HttpsResult HttpsClient::get(const HttpsRequest& request) const
{
    HttpsResult res;
    const QUrl& url = request.url;
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        res.status = HttpsResult::Status::NotHttps;
        res.error = QStringLiteral("endereço não é https: %1").arg(url.toDisplayString());
        return res;
    }
    CurlHandle h(limits_);
    if (!h.valid()) {
        res.error = QStringLiteral("libcurl");
        return res;
    }
    CURL* c = h.get();
    const QByteArray encoded = url.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, encoded.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(qMax(1, request.totalTimeoutMs)));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    HttpsSink sink{&res.body, request.maxBytes, false};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &httpsWriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const int rc = h.perform();
    res.httpStatus = h.responseCode();
    if (rc == CURLE_OK) {
        res.status = HttpsResult::Status::Answered;
        return res;
    }
    res.body.clear();
    res.error = h.errorText();
    res.status = sink.overflow || rc == CURLE_FILESIZE_EXCEEDED ? HttpsResult::Status::TooLarge
                                                                : HttpsResult::Status::NotConnected;
    return res;
}

QFuture<HttpsResult> HttpsClient::getAsync(const HttpsRequest& request) const
{
    const HttpsClient self = *this;
    return QtConcurrent::run([self, request] { return self.get(request); });
}

} // namespace Net
