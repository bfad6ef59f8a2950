#pragma once
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// An FTP client through libcurl, for the head office's server (active data connections) and
// the phone server (passive): binary transfers (TYPE I), connect and read time-outs, no TLS as
// both servers speak it. The control connection opened by connect() is kept for the calls that
// follow until disconnect(). Path segments are URL-encoded, so a name with "#", "%" or blanks
// reaches the server as it is; a name with a control character is refused before anything is
// sent. Failures carry the server's reply. The password is sent in the login only: it is never
// logged and never part of a message.
//
// Blocking: windows run the calls on a worker (runInBackground, platform/net/background.h, or
// runWithProgress) with the window disabled; one thread at a time uses a client.
namespace Net {

class CurlHandle;

enum class FtpMode { Active, Passive };

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    FtpMode mode = FtpMode::Passive;
    int connectTimeoutMs = 5000; // to reach the server and log in
    int readTimeoutMs = 5000;    // for each reply, and without a byte moving in a transfer
};

struct FtpEntry {
    enum class Kind { File, Folder, Link, Other };
    QString name;
    Kind kind = Kind::Other;
    qint64 size = -1; // -1 when the listing does not say
    bool isFile() const { return kind == Kind::File; }
    bool isFolder() const { return kind == Kind::Folder; }
    bool operator==(const FtpEntry&) const = default;
};

struct FtpResult {
    enum class Status {
        Done,
        NotConnected, // the server could not be reached, or the connection was lost
        TimedOut,     // no answer within the time-outs
        LoginRefused,
        Refused,      // the server answered with a refusal (reply holds it)
        Broken,       // a transfer was cut short
        TooLarge,     // a download passed its size cap
        LocalFailure, // the local file could not be read or written
        BadName,      // a name the client will not send; nothing was sent
    };
    Status status = Status::Done;
    QString reply;   // the server's last refusal line ("550 No such file or directory."), if any
    QString message; // what to show the user; empty when done
    bool ok() const { return status == Status::Done; }
};

class FtpClient {
public:
    explicit FtpClient(FtpAccount account);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    const FtpAccount& account() const { return account_; }

    // Logs in and stays connected; the folder goes back to the account's start.
    FtpResult connect();
    // True after a good connect() until disconnect(); a lost connection is opened again by the
    // next call.
    bool isConnected() const { return connected_; }
    // Says goodbye (QUIT) and closes the connection.
    void disconnect();

    // The folder of the calls that follow: "" or "~" the account's start folder, a path with a
    // leading "/" from the server's root, any other relative to the current folder ("AGENCIA/
    // PEDIDOS" under the start folder when called first). Checked on the server; on failure the
    // current folder stays.
    FtpResult changeFolder(const QString& path);
    // "/" + the segments from the root, or the segments from the start folder.
    QString currentFolder() const;

    // Paths below are relative to the current folder unless they start with "/".
    // Files told from folders: MLSD, or LIST lines where the server does not know MLSD.
    FtpResult list(QList<FtpEntry>* entries, const QString& folder = {});
    // Bare names (NLST), files and folders alike, in the server's order.
    FtpResult listNames(QStringList* names, const QString& folder = {});
    // Into a temporary file beside localPath, renamed to it when whole; on any failure nothing
    // is left (an older localPath stays as it was). maxBytes < 0: no cap.
    FtpResult download(const QString& remotePath, const QString& localPath, qint64 maxBytes);
    // STOR: a server file of that name is replaced.
    FtpResult upload(const QString& localPath, const QString& remotePath);
    // A file that must never be seen half-sent under its name: stored under `partialName` in the
    // current folder and renamed over `name` once whole, so an older file of that name stays
    // as it was until then. A server that will not rename over a file gets the older one
    // deleted and the rename again; one that renames nothing gets the file under its own name
    // at once. A transfer cut short leaves only the partial name, removed while the connection
    // lasts.
    FtpResult uploadWhole(const QString& localPath, const QString& name, const QString& partialName);
    // The partial name uploadWhole is usually given: name + ".enviando".
    static QString partialNameOf(const QString& name);
    FtpResult remove(const QString& remotePath);
    // RNFR and RNTO: the file gets `newName` in its own folder (a bare name). Whether a file of
    // that name is replaced or the rename refused is the server's choice.
    FtpResult rename(const QString& remotePath, const QString& newName);
    FtpResult makeFolder(const QString& remotePath);

    // The listing parsers, for any server's lines.
    static QList<FtpEntry> parseMlsd(const QByteArray& listing);
    static QList<FtpEntry> parseList(const QByteArray& listing);

private:
    struct Path {
        bool absolute = false;
        QStringList segments;
    };
    bool resolve(const QString& path, Path* out, FtpResult* bad) const;
    // Checks the account and the path, and readies the handle for one transfer.
    bool begin(const QString& path, bool needName, Path* p, FtpResult* bad);
    QByteArray url(const Path& p, bool folder) const;
    void prepare();
    FtpResult finish(int code, const QString& what, qint64 moved = 0);
    FtpResult fetchListing(const Path& folder, const char* command, QByteArray* body);
    // DELE or MKD of the path's last segment, in the folder of the others.
    FtpResult commandOnName(const char* verb, const QString& remotePath, const QString& what);
    // Commands sent once the folder is entered.
    FtpResult postQuote(const Path& folder, const QByteArrayList& commands, const QString& what);

    FtpAccount account_;
    std::unique_ptr<CurlHandle> handle_;
    Path current_;
    bool connected_ = false;
    bool capHit_ = false;
};

} // namespace Net
