#include "platform/net/curl_handle.h"

#include <curl/curl.h>
#include <mutex>
#include <openssl/crypto.h>

namespace Net {

TransferLimits defaultLimits()
{
    TransferLimits l;
    l.caFile = qEnvironmentVariable("KALUMETQUIB_CA_FILE");
    return l;
}

void ensureCurlGlobal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Left to itself, libcurl's TLS library frees its state from an exit handler while a
        // worker may still be in, or ending, a transfer: that worker then crashes or frees the
        // same memory again. The end of the process gives the memory back anyway.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

CurlHandle::CurlHandle(const TransferLimits& limits)
    : limits_(limits)
{
    ensureCurlGlobal();
    curl_ = curl_easy_init();
    if (curl_)
        applyCommonOptions();
}

void CurlHandle::reset()
{
    if (!curl_)
        return;
    curl_easy_reset(curl_);
    applyCommonOptions();
}

void CurlHandle::applyCommonOptions()
{
    const TransferLimits& limits = limits_;
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.isEmpty())
        curl_easy_setopt(curl_, CURLOPT_CAINFO, limits.caFile.toLocal8Bit().constData());
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    // "No progress" is less than one byte a second for the whole stall time.
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, long(qMax(1, limits.stallTimeoutMs / 1000)));
    // Replies are read through the debug hook, which libcurl calls only when verbose; nothing is
    // printed, and lines we send (AUTH among them) are never kept.
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &CurlHandle::onDebug);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
}

CurlHandle::~CurlHandle()
{
    if (curl_)
        curl_easy_cleanup(curl_);
}

QString CurlHandle::errorText() const
{
    return QString::fromUtf8(error_).trimmed();
}

int CurlHandle::perform()
{
    error_[0] = 0;
    lastReply_.clear();
    lastRefusal_.clear();
    const CURLcode rc = curl_easy_perform(curl_);
    if (rc != CURLE_OK && error_[0] == 0)
        qstrncpy(error_, curl_easy_strerror(rc), sizeof error_);
    return int(rc);
}

long CurlHandle::responseCode() const
{
    long code = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

int CurlHandle::onDebug(CURL*, int type, char* data, size_t size, void* self)
{
    if (type == CURLINFO_HEADER_IN) {
        const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
        auto* h = static_cast<CurlHandle*>(self);
        if (!line.isEmpty())
            h->lastReply_ = line;
        if (line.startsWith(QLatin1Char('4')) || line.startsWith(QLatin1Char('5')))
            h->lastRefusal_ = line;
    }
    return 0;
}

} // namespace Net
