/*
 * Delivers one message to an SMTP server through libcurl and turns the outcome into a status and a
 * text. A send checks the recipients and the envelope addresses, runs a probe on its own
 * connection if the plan asks for one, and then uploads the message through a second handle. Both
 * paths take their URL, TLS and login options from the same two helpers and end in smtpOutcome, so
 * a failure is judged alike in either. The client's only state is its limits, which the calls just
 * read.
 */
#include "platform/net/smtp_client.h"
#include "platform/net/mail_address.h"
#include "platform/net/curl_handle.h"

#include <QtConcurrent>
#include <QUrl>
#include <curl/curl.h>

namespace Net {
namespace {

// A read position over the caller's message. It points at the bytes instead of copying them, so
// the message must outlive the transfer.
struct UploadSource {
    const QByteArray* data = nullptr;
    qsizetype pos = 0;
};

// Each call hands over the next piece and moves pos on; 0 marks the end of the body. With room for
// 65536 bytes, a 100-byte message gives 100 and then 0.
size_t smtpReadBody(char* buffer, size_t size, size_t count, void* user)
{
    auto* src = static_cast<UploadSource*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = qMin(room, src->data->size() - src->pos);
    if (n > 0) {
        memcpy(buffer, src->data->constData() + src->pos, size_t(n));
        src->pos += n;
    }
    return size_t(n);
}

// The full size has to come back: libcurl takes a smaller count as a write error and aborts.
size_t smtpDiscard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

QByteArray smtpUrl(const SmtpRequest& r)
{
    const QString scheme = r.plan.security == SmtpSecurity::ImplicitTls ? "smtps" : "smtp";
    QUrl url;
    url.setScheme(scheme);
    url.setHost(r.host);
    url.setPort(r.plan.port);
    // The EHLO name: libcurl takes it from the path.
    url.setPath("/localhost");
    return url.toEncoded();
}

// Settings shared by the probe and the send.
void smtpPrepare(CurlHandle& h, const SmtpRequest& r, const QByteArray& url)
{
    CURL* c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    if (r.plan.security != SmtpSecurity::Plain)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    else
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    // libcurl authenticates whenever it has a user name: only give it one inside TLS.
    if (r.plan.authenticate && r.plan.security != SmtpSecurity::Plain) {
        // libcurl copies string options, so these temporary UTF-8 buffers may end with the
        // statement.
        curl_easy_setopt(c, CURLOPT_USERNAME, r.user.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, r.password.toUtf8().constData());
    }
}

// Errors that mean no usable session was reached. Codes left out, a denied login among them, are
// judged by the server's reply code instead.
bool isConnectFailure(int rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return true;
    default:
        return false;
    }
}

SmtpResult smtpOutcome(CurlHandle& h, int rc, const SmtpRequest& r)
{
    SmtpResult res;
    if (rc == CURLE_OK) {
        res.status = SmtpResult::Status::Sent;
        return res;
    }
    long code = h.responseCode();
    const QString refusal = h.lastRefusal();
    // With no response code, the first three characters of the refusal line stand in: "550 ..."
    // gives 550. Text that is not a number gives 0 and so ends as NotConnected.
    if (code == 0 && !refusal.isEmpty())
        code = refusal.left(3).toLong();
    res.reply = refusal.isEmpty() || isConnectFailure(rc) ? h.errorText() : refusal;
    // A connection failure wins over whatever code the server sent. 530 means SecureRequired only
    // on a plain connection; inside TLS it is an ordinary refusal.
    if (isConnectFailure(rc) || code == 0) {
        res.status = SmtpResult::Status::NotConnected;
    } else if (r.plan.security == SmtpSecurity::Plain && code == 530) {
        res.status = SmtpResult::Status::SecureRequired;
    } else {
        res.status = SmtpResult::Status::Refused;
    }
    return res;
}

} // namespace

SmtpResult SmtpClient::probe(const SmtpRequest& r) const
{
    CurlHandle h(limits_);
    if (!h.valid())
        return {SmtpResult::Status::NotConnected, QStringLiteral("libcurl")};
    const QByteArray url = smtpUrl(r);
    smtpPrepare(h, r, url);
    // Greeting, EHLO, TLS and authentication, a NOOP and QUIT: no message.
    curl_easy_setopt(h.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, &smtpDiscard);
    const int rc = h.perform();
    return smtpOutcome(h, rc, r);
}

SmtpResult SmtpClient::send(const SmtpRequest& r) const
{
    // Nothing reaches the server with an envelope address that could carry a command.
    if (r.recipients.isEmpty())
        return {SmtpResult::Status::Refused, QStringLiteral("sem destinatário")};
    for (const QString& a : QStringList{r.from} + r.recipients)
        if (!isMailAddress(a))
            return {SmtpResult::Status::Refused, QStringLiteral("endereço inválido: ") + visibleControls(a)};
    if (r.plan.testConnectionFirst) {
        // SecureRequired passes through unchanged, so the caller can still tell that case apart.
        SmtpResult t = probe(r);
        if (!t.ok()) {
            // A test connection that fails counts as no connection, whatever the reason.
            if (t.status == SmtpResult::Status::Refused)
                t.status = SmtpResult::Status::NotConnected;
            return t;
        }
    }
    CurlHandle h(limits_);
    if (!h.valid())
        return {SmtpResult::Status::NotConnected, QStringLiteral("libcurl")};
    const QByteArray url = smtpUrl(r);
    smtpPrepare(h, r, url);
    CURL* c = h.get();
    const QByteArray from = "<" + r.from.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* rcpt = nullptr;
    QList<QByteArray> keep;
    for (const QString& to : r.recipients) {
        keep << ("<" + to.toUtf8() + ">");
        rcpt = curl_slist_append(rcpt, keep.last().constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    UploadSource src{&r.message, 0};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &smtpReadBody);
    // libcurl keeps the address of src, which lives on this stack frame; that works because
    // perform blocks until the transfer ends.
    curl_easy_setopt(c, CURLOPT_READDATA, &src);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.message.size()));
    const int rc = h.perform();
    // libcurl does not copy the recipient list, so it can be freed only after perform has
    // returned.
    curl_slist_free_all(rcpt);
    return smtpOutcome(h, rc, r);
}

QFuture<SmtpResult> SmtpClient::sendAsync(const SmtpRequest& request) const
{
    // The worker gets copies of the client and the request, so both originals may be gone before
    // it runs.
    const SmtpClient self = *this;
    return QtConcurrent::run([self, request] { return self.send(request); });
}

} // namespace Net
