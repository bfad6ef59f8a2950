/*
 * Runs FTP operations over one reused libcurl handle and turns each outcome into an FtpResult. An
 * operation goes through begin(), which checks the account, resolves the path against current_ and
 * has prepare() clear the previous transfer's options; it then sets its URL and options, performs,
 * and hands the code to finish(). Options set before begin() are lost. The current folder is kept
 * here as segments, because each URL spells its path from the login folder or the root. No
 * operation requires connect() first: libcurl logs in when it has no connection to reuse.
 */
#include "platform/net/ftp_client.h"

#include "platform/net/curl_handle.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>

namespace Net {
namespace {

using Status = FtpResult::Status;

// A listing longer than this is no folder of ours.
constexpr qint64 kMaxListing = qint64(16) << 20;

// Where ftpWrite() puts received bytes: `buffer` when it is set, otherwise `file`, so one of the
// two must be set. A negative cap means no limit. The two flags record why the callback stopped a
// transfer, which libcurl's return code alone does not tell.
struct FtpSink {
    QByteArray* buffer = nullptr; // a listing
    QSaveFile* file = nullptr;    // a download
    qint64 cap = -1;
    qint64 moved = 0;
    bool capHit = false;
    bool writeFailed = false;
};

size_t ftpWrite(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<FtpSink*>(user);
    const qint64 n = qint64(size * count);
    // Checked before anything is stored, so the target does not grow past the cap: with cap 100
    // and 90 moved, 10 more bytes pass and 11 are refused whole. Returning 0 for a non-empty chunk
    // makes libcurl end the transfer with an error.
    if (sink->cap >= 0 && sink->moved + n > sink->cap) {
        sink->capHit = true;
        return 0;
    }
    if (sink->buffer) {
        sink->buffer->append(data, qsizetype(n));
    } else if (sink->file->write(data, n) != n) {
        sink->writeFailed = true;
        return 0;
    }
    sink->moved += n;
    return size_t(n);
}

struct FtpSource {
    QFile* file = nullptr;
    qint64 moved = 0;
    bool readFailed = false;
};

size_t ftpRead(char* data, size_t size, size_t count, void* user)
{
    auto* src = static_cast<FtpSource*>(user);
    const qint64 n = src->file->read(data, qint64(size * count));
    // A read of 0 bytes is the normal end of the file and ends the upload; a negative count is a
    // disk error and has to abort, or the server would keep a short file as complete.
    if (n < 0) {
        src->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    src->moved += n;
    return size_t(n);
}

// Control characters become "?", so that a rejected name can be put in a message without breaking
// its line.
QString shownName(const QString& s)
{
    QString out;
    for (const QChar c : s)
        out += c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char('?') : c;
    return out;
}

// Names on the wire are UTF-8; an older Windows server sends its code page.
QString decodeName(const QByteArray& raw)
{
    // Bytes that are not valid UTF-8 decode to the replacement character, and the whole name is
    // then read again as Windows-1252: the lone bytes E7 E3 6F become "ção".
    QString s = QString::fromUtf8(raw);
    if (s.contains(QChar::ReplacementCharacter))
        s = cp1252::decode(raw);
    return s;
}

// Splits on LF and drops one CR before it, so both line endings work. Blank lines are skipped, but
// spaces inside a kept line stay, since they may belong to a name.
QList<QByteArray> listingLines(const QByteArray& listing)
{
    QList<QByteArray> out;
    for (QByteArray line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            out << line;
    }
    return out;
}

FtpResult failure(Status status, const QString& message, const QString& reply = {})
{
    FtpResult r;
    r.status = status;
    r.message = message;
    r.reply = reply;
    return r;
}

// The handle for the next transfer, pointed at `url` (libcurl keeps its own copy).
CURL* aim(CurlHandle& handle, const QByteArray& url)
{
    CURL* c = handle.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    return c;
}

// The local file of a download or an upload could not be opened, written or read.
FtpResult localFailure(const QString& what, const QString& localPath, const QFileDevice& file)
{
    return failure(Status::LocalFailure, QStringLiteral("%1: %2 (%3)").arg(what, localPath, file.errorString()));
}

} // namespace

FtpClient::FtpClient(FtpAccount account)
    : account_(std::move(account))
{
}

FtpClient::~FtpClient() = default;

// handle_.reset() destroys the CurlHandle and its connection, unlike handle_->reset() in
// prepare(), which keeps the connection. The next operation creates a new handle and starts from
// the login folder.
void FtpClient::disconnect()
{
    handle_.reset(); // libcurl says QUIT as it closes the connection
    connected_ = false;
    current_ = Path{};
}

// "/a/b" for a path from the root, "a/b" for one below the login folder, and empty for the login
// folder itself.
QString FtpClient::currentFolder() const
{
    const QString joined = current_.segments.join(QLatin1Char('/'));
    return current_.absolute ? QLatin1Char('/') + joined : joined;
}

// A leading "/" starts from the root, anything else from current_. Empty segments and "." vanish:
// with current_ at "x", "a//./b" gives x, a, b. On failure *out may already hold part of the path,
// so callers must not use it.
bool FtpClient::resolve(const QString& path, Path* out, FtpResult* bad) const
{
    *out = path.startsWith(QLatin1Char('/')) ? Path{true, {}} : current_;
    for (const QString& seg : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        bool control = false;
        for (const QChar c : seg)
            control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
        // Refused like a control character: this loop only appends segments and has no step that
        // goes back up.
        if (seg == QLatin1String(".."))
            control = true;
        if (control) {
            *bad = failure(Status::BadName, QStringLiteral("NOME INVÁLIDO PARA O SERVIDOR FTP: \"%1\"").arg(shownName(path)));
            return false;
        }
        if (seg != QLatin1String("."))
            out->segments << seg;
    }
    return true;
}

QByteArray FtpClient::url(const Path& p, bool folder) const
{
    QByteArray u = "ftp://";
    const QByteArray host = QUrl::toAce(account_.host);
    // A colon in the host marks an IPv6 address, which needs brackets to keep its colons apart
    // from the port's.
    u += account_.host.contains(QLatin1Char(':')) ? "[" + account_.host.toLatin1() + "]" : host;
    u += ":" + QByteArray::number(account_.port) + "/";
    if (p.absolute)
        u += "%2F";
    QByteArrayList parts;
    for (const QString& s : p.segments)
        parts << QUrl::toPercentEncoding(s);
    u += parts.join('/');
    // The final slash tells libcurl that the last segment is a folder to enter; without it that
    // segment is taken as a file to transfer.
    if (folder && !p.segments.isEmpty())
        u += "/";
    return u;
}

// Common start of the operations. Returns false with *bad filled when the account has no host, the
// path is refused, needName is set but no segment is left (such as "/"), or libcurl gave no
// handle. The path is checked first, so a bad name costs no network traffic.
bool FtpClient::begin(const QString& path, bool needName, Path* p, FtpResult* bad)
{
    if (account_.host.trimmed().isEmpty()) {
        *bad = failure(Status::NotConnected, QStringLiteral("O SERVIDOR FTP NÃO ESTÁ CONFIGURADO"));
        return false;
    }
    if (!resolve(path, p, bad))
        return false;
    if (needName && p->segments.isEmpty()) {
        *bad = failure(Status::BadName, QStringLiteral("NOME INVÁLIDO PARA O SERVIDOR FTP: \"%1\"").arg(shownName(path)));
        return false;
    }
    prepare();
    if (!handle_->valid()) {
        *bad = failure(Status::NotConnected, QStringLiteral("libcurl não iniciou"));
        return false;
    }
    return true;
}

void FtpClient::prepare()
{
    if (!handle_) {
        TransferLimits limits;
        // At least 1, because libcurl reads a connect time-out of 0 as its own long default. These
        // limits are taken when the handle is created; later calls go through the else branch and
        // keep them.
        limits.connectTimeoutMs = qMax(1, account_.connectTimeoutMs);
        limits.stallTimeoutMs = qMax(1000, account_.readTimeoutMs);
        handle_ = std::make_unique<CurlHandle>(limits);
    } else {
        handle_->reset();
    }
    // Cleared for each transfer, or one oversize listing would make later failures look like
    // TooLarge.
    capHit_ = false;
    CURL* c = handle_->get();
    if (!c)
        return;
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, long(CURLPROTO_FTP));
#endif
    curl_easy_setopt(c, CURLOPT_PROXY, ""); // never through a proxy of the environment
    // libcurl copies string options, so these temporaries may end with the statement.
    curl_easy_setopt(c, CURLOPT_USERNAME, account_.user.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, account_.password.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // TYPE I
    // Without this option libcurl uses passive mode, where the client opens the data connection.
    if (account_.mode == FtpMode::Active)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-"); // the address of the control connection
    // Rounded up, since this option takes whole seconds: 1500 ms gives 2. Plain division would
    // give 1 and cut the configured wait short.
    const long readSeconds = long(qMax(1, (account_.readTimeoutMs + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, readSeconds);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(qMax(1, account_.readTimeoutMs)));
}

// Must follow perform() directly, as the refusal and error text it reads belong to the last
// transfer. `what` opens most messages, and `moved` separates a transfer cut midway from one that
// never started. connected_ is cleared when login, connection or time-out failed, but kept after a
// plain refusal.
FtpResult FtpClient::finish(int code, const QString& what, qint64 moved)
{
    // Success is decided by the code alone: a refusal line may still be on record from a command
    // libcurl tried and then worked around.
    if (code == CURLE_OK)
        return {};
    const QString where = account_.host + QLatin1Char(':') + QString::number(account_.port);
    const QString refusal = handle_->lastRefusal();
    // The transfer library's own words (English, about sockets) are for the log; the user reads
    // the reason and, where the server answered, the server's reply.
    if (const QString library = handle_->errorText(); !library.isEmpty())
        qWarning("FTP %s: %s: %s", qUtf8Printable(where), qUtf8Printable(what), qUtf8Printable(library));
    const QString detail = refusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(refusal);
    const auto tooLarge = [&] {
        return failure(Status::TooLarge, QStringLiteral("%1: O ARQUIVO PASSA DO TAMANHO ACEITO").arg(what), refusal);
    };
    const auto broken = [&] {
        return failure(Status::Broken, QStringLiteral("%1: A TRANSFERÊNCIA FOI INTERROMPIDA%2").arg(what, detail),
                       refusal);
    };
    switch (code) {
    case CURLE_LOGIN_DENIED:
        connected_ = false;
        return failure(Status::LoginRefused,
                       QStringLiteral("O SERVIDOR FTP %1 RECUSOU O USUÁRIO OU A SENHA%2").arg(where, detail), refusal);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        connected_ = false;
        return failure(Status::NotConnected,
                       QStringLiteral("NÃO FOI POSSÍVEL CONECTAR AO SERVIDOR FTP %1%2").arg(where, detail), refusal);
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        connected_ = false;
        return failure(Status::TimedOut,
                       QStringLiteral("O SERVIDOR FTP %1 NÃO RESPONDEU A TEMPO%2").arg(where, detail), refusal);
    // Raised by the limit download() gives libcurl when the server announces the size; a cap
    // reached while receiving shows up in capHit_ instead.
    case CURLE_FILESIZE_EXCEEDED:
        return tooLarge();
    case CURLE_PARTIAL_FILE:
        return broken();
    default: break;
    }
    // Tested before the refusal, so an oversize transfer stays TooLarge whatever the server
    // replied to its being cut off.
    if (capHit_)
        return tooLarge();
    // A refusal line means the server is there and said no; anything else lost the connection.
    if (!refusal.isEmpty() && code != CURLE_GOT_NOTHING && code != CURLE_RECV_ERROR && code != CURLE_SEND_ERROR)
        return failure(Status::Refused, QStringLiteral("%1: %2").arg(what, refusal), refusal);
    // The three codes excluded above also land here when a refusal line exists, because they mean
    // that the connection itself failed.
    connected_ = false;
    if (moved > 0)
        return broken();
    return failure(Status::NotConnected,
                   QStringLiteral("%1: A CONEXÃO COM O SERVIDOR FTP %2 FOI PERDIDA%3").arg(what, where, detail), refusal);
}

FtpResult FtpClient::connect()
{
    current_ = Path{};
    Path start;
    FtpResult bad;
    if (!begin(QString(), false, &start, &bad))
        return bad;
    CURL* c = aim(*handle_, url(current_, true));
    // No body: libcurl logs in and enters the folder but lists nothing, which is enough to test
    // host, user and password.
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    const FtpResult r = finish(handle_->perform(), QStringLiteral("CONECTAR"));
    connected_ = r.ok();
    return r;
}

FtpResult FtpClient::changeFolder(const QString& path)
{
    Path target;
    FtpResult bad;
    const bool start = path.isEmpty() || path == QLatin1String("~");
    if (!begin(start ? QStringLiteral("/") : path, false, &target, &bad))
        return bad;
    // begin() would resolve an empty path to current_, so it was given "/" just to pass its
    // checks; the empty Path set here is the login folder.
    if (start)
        target = Path{};
    CURL* c = aim(*handle_, url(target, true));
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    FtpResult r = finish(handle_->perform(), QStringLiteral("NÃO FOI POSSÍVEL ENTRAR NA PASTA \"%1\"").arg(shownName(path)));
    // Moves only after the server accepted the folder, so a refusal leaves later relative paths
    // where they were.
    if (r.ok())
        current_ = target;
    return r;
}

// Appends the raw listing to *body. "NLST" uses libcurl's names-only option, another command
// replaces LIST, and null leaves LIST. The caller must have run begin() or prepare() just before.
FtpResult FtpClient::fetchListing(const Path& folder, const char* command, QByteArray* body)
{
    CURL* c = aim(*handle_, url(folder, true));
    if (command && qstrcmp(command, "NLST") == 0)
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    else if (command)
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, command);
    FtpSink sink;
    sink.buffer = body;
    sink.cap = kMaxListing;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ftpWrite);
    // The handle keeps this address after the local sink is gone; the reset in prepare() drops it
    // before the next transfer.
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const int rc = handle_->perform();
    capHit_ = sink.capHit;
    QString name = folder.segments.join(QLatin1Char('/'));
    if (folder.absolute)
        name.prepend(QLatin1Char('/'));
    return finish(rc, QStringLiteral("NÃO FOI POSSÍVEL LISTAR A PASTA \"%1\"").arg(shownName(name)));
}

// Asks for MLSD first, whose facts have a fixed form, and falls back to LIST when the server does
// not know it. *entries stays empty on failure.
FtpResult FtpClient::list(QList<FtpEntry>* entries, const QString& folder)
{
    entries->clear();
    Path p;
    FtpResult bad;
    if (!begin(folder, false, &p, &bad))
        return bad;
    QByteArray body;
    FtpResult r = fetchListing(p, "MLSD", &body);
    if (r.ok()) {
        *entries = parseMlsd(body);
        return r;
    }
    // 500, 501, 502, 504: the server does not know the command (a folder it could not enter
    // was refused before it).
    static const QRegularExpression unknown(QStringLiteral("^50[0124]"));
    // Other refusals, such as 550, are returned as they are, since LIST on the same folder would
    // not cure them.
    if (r.status != Status::Refused || !unknown.match(r.reply).hasMatch())
        return r;
    body.clear();
    // Needed before the second attempt: the MLSD request would otherwise still be set on the
    // handle and be sent again.
    prepare();
    r = fetchListing(p, nullptr, &body);
    if (r.ok())
        *entries = parseList(body);
    return r;
}

FtpResult FtpClient::listNames(QStringList* names, const QString& folder)
{
    names->clear();
    Path p;
    FtpResult bad;
    if (!begin(folder, false, &p, &bad))
        return bad;
    QByteArray body;
    FtpResult r = fetchListing(p, "NLST", &body);
    if (r.ok())
        for (const QByteArray& line : listingLines(body))
            *names << decodeName(line);
    return r;
}

// QSaveFile collects the data under a temporary name and replaces localPath at commit(), so a
// failed transfer leaves an existing file untouched. A negative maxBytes means no limit.
FtpResult FtpClient::download(const QString& remotePath, const QString& localPath, qint64 maxBytes)
{
    Path p;
    FtpResult bad;
    if (!begin(remotePath, true, &p, &bad))
        return bad;
    const QString what = QStringLiteral("NÃO FOI POSSÍVEL BAIXAR \"%1\"").arg(shownName(remotePath));
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return localFailure(what, localPath, file);
    CURL* c = aim(*handle_, url(p, false));
    FtpSink sink;
    sink.file = &file;
    // Set besides libcurl's own limit, which can act early only when the size is known in advance;
    // this one counts the bytes that arrive.
    sink.cap = maxBytes;
    if (maxBytes >= 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ftpWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const int rc = handle_->perform();
    capHit_ = sink.capHit;
    // Comes before finish(), which would see just an aborted transfer and report a disk error as a
    // lost connection.
    if (sink.writeFailed) {
        file.cancelWriting();
        return localFailure(what, localPath, file);
    }
    FtpResult r = finish(rc, what, sink.moved);
    if (!r.ok()) {
        file.cancelWriting();
        return r;
    }
    if (!file.commit())
        return localFailure(what, localPath, file);
    return r;
}

FtpResult FtpClient::upload(const QString& localPath, const QString& remotePath)
{
    Path p;
    FtpResult bad;
    if (!begin(remotePath, true, &p, &bad))
        return bad;
    const QString what = QStringLiteral("NÃO FOI POSSÍVEL ENVIAR \"%1\"").arg(shownName(remotePath));
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return localFailure(what, localPath, file);
    CURL* c = aim(*handle_, url(p, false));
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // The size announced is that of the file at this moment, so the file should not change while
    // it is being sent.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    FtpSource src;
    src.file = &file;
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ftpRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &src);
    const int rc = handle_->perform();
    // As in download(), a local read error is reported before finish() can take it for a network
    // failure.
    if (src.readFailed)
        return localFailure(what, localPath, file);
    return finish(rc, what, src.moved);
}

QString FtpClient::partialNameOf(const QString& name)
{
    return name + QStringLiteral(".enviando");
}

// Sends under partialName first, so that a reader of the folder does not meet a half-written
// `name`. Both should be bare names in the current folder: rename() refuses a new name with "/"
// and keeps the file in its folder.
FtpResult FtpClient::uploadWhole(const QString& localPath, const QString& name, const QString& partialName)
{
    FtpResult r = upload(localPath, partialName);
    if (!r.ok()) {
        // With the server unreachable or silent, another command would probably just wait through
        // the same time-outs, so the partial file is left there.
        if (r.status != Status::NotConnected && r.status != Status::TimedOut)
            remove(partialName);
        return r;
    }
    if (rename(partialName, name).ok())
        return {};
    // some servers rename only onto a free name
    if (remove(name).ok() && rename(partialName, name).ok())
        return {};
    // a server without renames: the file under its own name, the partial copy taken away
    remove(partialName);
    // In this last resort `name` is visible while it grows, and its earlier content may already
    // have been deleted by the step above.
    return upload(localPath, name);
}

FtpResult FtpClient::commandOnName(const char* verb, const QString& remotePath, const QString& what)
{
    Path p;
    FtpResult bad;
    if (!begin(remotePath, true, &p, &bad))
        return bad;
    // The folder goes into the URL and the last segment into the command: "a/b.txt" with DELE
    // enters a and sends "DELE b.txt".
    const QString name = p.segments.takeLast();
    return postQuote(p, {QByteArray(verb) + ' ' + name.toUtf8()}, what.arg(shownName(remotePath)));
}

// Runs the commands in order and stops at the first one refused, so a failed RNFR is not followed
// by RNTO.
FtpResult FtpClient::postQuote(const Path& folder, const QByteArrayList& commands, const QString& what)
{
    CURL* c = aim(*handle_, url(folder, true));
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    // Sent once the folder is entered, so each name is the last segment alone.
    curl_slist* list = nullptr;
    for (const QByteArray& command : commands)
        list = curl_slist_append(list, command.constData());
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, list);
    const int rc = handle_->perform();
    // libcurl does not copy this list: it must live through perform(), and the handle must let go
    // of it before it is freed.
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(list);
    return finish(rc, what);
}

FtpResult FtpClient::rename(const QString& remotePath, const QString& newName)
{
    Path p;
    FtpResult bad;
    if (!begin(remotePath, true, &p, &bad))
        return bad;
    Path bare; // the new name alone
    // The added "/" makes resolve() start from an empty path, so `bare` holds the segments of
    // newName alone. An empty name or "." leaves none and is refused below.
    if (!resolve(QLatin1Char('/') + newName, &bare, &bad))
        return bad;
    if (newName.contains(QLatin1Char('/')) || bare.segments.size() != 1)
        return failure(Status::BadName, QStringLiteral("NOME INVÁLIDO PARA O SERVIDOR FTP: \"%1\"").arg(shownName(newName)));
    const QString name = p.segments.takeLast();
    return postQuote(p, {"RNFR " + name.toUtf8(), "RNTO " + newName.toUtf8()},
                     QStringLiteral("NÃO FOI POSSÍVEL RENOMEAR \"%1\" PARA \"%2\"").arg(shownName(remotePath), shownName(newName)));
}

FtpResult FtpClient::remove(const QString& remotePath)
{
    return commandOnName("DELE", remotePath, QStringLiteral("NÃO FOI POSSÍVEL APAGAR \"%1\""));
}

FtpResult FtpClient::makeFolder(const QString& remotePath)
{
    return commandOnName("MKD", remotePath, QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA \"%1\""));
}

QList<FtpEntry> FtpClient::parseMlsd(const QByteArray& listing)
{
    QList<FtpEntry> out;
    for (const QByteArray& line : listingLines(listing)) {
        // The first space ends the facts and the rest is the name, spaces included:
        // "type=file;size=12; a b.txt" gives a file of 12 bytes named "a b.txt". A line without a
        // space is skipped.
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        FtpEntry e;
        e.name = decodeName(line.mid(space + 1));
        for (const QByteArray& fact : line.left(space).split(';')) {
            const qsizetype eq = fact.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray key = fact.left(eq).toLower();
            const QByteArray value = fact.mid(eq + 1).toLower();
            if (key == "type") {
                if (value == "file")
                    e.kind = FtpEntry::Kind::File;
                else if (value == "dir")
                    e.kind = FtpEntry::Kind::Folder;
                else if (value == "cdir" || value == "pdir")
                    e.name.clear(); // the folder itself and its parent
                else if (value.contains("link"))
                    e.kind = FtpEntry::Kind::Link;
            } else if (key == "size" || key == "sizd") {
                // A size that is not a number leaves the entry's default instead of becoming 0.
                bool ok = false;
                const qint64 n = value.toLongLong(&ok);
                if (ok)
                    e.size = n;
            }
        }
        if (!e.name.isEmpty() && e.name != QLatin1String(".") && e.name != QLatin1String(".."))
            out << e;
    }
    return out;
}

// The Unix pattern allows one to three columns before the size and requires a month name after it.
// That is how 4096 is found in both "2 owner group 4096 Jan" and "2 owner 4096 Jan", even when
// owner and group are numbers.
QList<FtpEntry> FtpClient::parseList(const QByteArray& listing)
{
    // "drwxr-xr-x 2 owner group 4096 Jan 01 12:00 name", the owner or the group may be missing;
    // "01-31-24  10:15AM  <DIR>  name" or "... 1234 name" from Windows servers.
    static const QRegularExpression unixLine(QStringLiteral(
        "^([-dlcbps])[-rwxsStTlL]{9}\\S*\\s+(?:\\S+\\s+){1,3}?(\\d+)\\s+"
        "[A-Za-z]{3}\\s+\\d{1,2}\\s+(?:\\d{1,2}:\\d{2}|\\d{4})\\s(.+)$"));
    static const QRegularExpression windowsLine(QStringLiteral(
        "^\\d{1,2}-\\d{1,2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}\\s*(?:[AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)$"));
    QList<FtpEntry> out;
    for (const QByteArray& raw : listingLines(listing)) {
        const QString line = decodeName(raw);
        FtpEntry e;
        if (const auto m = unixLine.match(line); m.hasMatch()) {
            const QChar type = m.captured(1).at(0);
            e.kind = type == QLatin1Char('-') ? FtpEntry::Kind::File
                : type == QLatin1Char('d')    ? FtpEntry::Kind::Folder
                : type == QLatin1Char('l')    ? FtpEntry::Kind::Link
                                              : FtpEntry::Kind::Other;
            // For a folder this is the figure the server printed, such as 4096; the Windows form
            // has none and gets -1.
            e.size = m.captured(2).toLongLong();
            e.name = m.captured(3);
            if (e.kind == FtpEntry::Kind::Link) {
                // A link is shown as "name -> target"; the cut keeps "name", which is what later
                // commands must use.
                const qsizetype arrow = e.name.indexOf(QLatin1String(" -> "));
                if (arrow >= 0)
                    e.name.truncate(arrow);
            }
        } else if (const auto w = windowsLine.match(line); w.hasMatch()) {
            const bool dir = w.captured(1) == QLatin1String("<DIR>");
            e.kind = dir ? FtpEntry::Kind::Folder : FtpEntry::Kind::File;
            e.size = dir ? -1 : w.captured(1).toLongLong();
            e.name = w.captured(2);
        } else {
            continue; // "total 12" and lines of no known form
        }
        if (!e.name.isEmpty() && e.name != QLatin1String(".") && e.name != QLatin1String(".."))
            out << e;
    }
    return out;
}

} // namespace Net
