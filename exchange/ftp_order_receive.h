#pragma once
#include "exchange/package_importer.h"
#include "platform/net/ftp_client.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The head office's receive of order packages from its FTP folder "/PEDIDOS": every package
// there is fetched (to a temporary file renamed when whole), read whole by the package reader,
// kept in "CopiaRecebidos" and imported once; it leaves the server only when its import was
// committed, or when the received register shows it was imported before. A package that fails
// stays on the server and is named with its reason at the end.
//
// The transfers, the reading and the copies run through the runner (the window's: on a worker
// with the window blocked); the register and the import run on the calling thread, the
// database's.
class FtpOrderReceive {
public:
    using Runner = std::function<void(const std::function<void()>& work)>;

    static constexpr const char* kServerFolder = "/PEDIDOS";
    static constexpr const char* kOrigin = "FTP";

    struct PackageOutcome {
        enum class Kind {
            Imported,            // imported and taken off the server (unless removeError says not)
            AlreadyReceived,     // in the register: taken off the server, not imported again
            OrderImportedBefore, // an order had come before: left on the server
            Failed,              // not imported, left on the server; reason says why
        };
        QString name;
        Kind kind = Kind::Failed;
        QString reason;
        QString removeError; // the server refused to delete it
        QStringList log;     // the import's receive-log lines
    };

    struct Report {
        // The folder could not be entered or listed: the receive stops with this text.
        QString stopMessage;
        // The connection was gone after the listing.
        bool notConnected = false;
        QStringList listed; // every name of the folder, in the server's order
        QList<PackageOutcome> packages;
        // "TODOS OS ARQUIVOS BAIXADOS!!!!" when every package went through, else what failed;
        // the packages received before and those left waiting are named in both cases.
        QString summary() const;
    };

    // `ftp` may be null for a reprocess alone.
    FtpOrderReceive(Net::FtpClient* ftp, QSqlDatabase main, PackageImporter& importer, QString workDir,
                    QString copiesDir, Runner runner = {});

    // "ArqEnv" … ".rar", written so, and a plain file name: the only names fetched.
    static bool isPackageName(const QString& name);

    // Both folders made when missing, and every file of the work folder deleted ("CopiaRecebidos"
    // stays); false with "Não Pude Criar o diretório " + the folder when one cannot be made.
    static bool prepareFolders(const QString& workDir, const QString& copiesDir, QString* error);
    // The received register made when missing (the import enters packages there); false with
    // the reason when it cannot be.
    static bool ensureRegister(QSqlDatabase main, QString* error);
    // Every file of the folder deleted; what cannot be deleted stays, as subfolders do.
    static void emptyFolder(const QString& folder);

    // Enters the folder and lists it, through the runner; the folder stays current for the
    // calls that follow.
    static Net::FtpResult listFolder(Net::FtpClient& ftp, const QString& folder, QList<Net::FtpEntry>* entries,
                                     const Runner& runner);

    // Every package of "/PEDIDOS", in the server's order.
    Report receive();
    // A package already brought into the work folder (from the cloud folder): checked against
    // the register (AlreadyReceived), read whole, kept in "CopiaRecebidos" and imported. Taking
    // it off its source is the caller's, for Imported and AlreadyReceived.
    PackageOutcome takeIn(const QString& name, const QString& localPath);
    // What the received register notes as the packages' origin ("FTP" unless set).
    void setOrigin(const QString& origin) { origin_ = origin; }

    // Into the copies folder, an older copy of the name replaced only once the new one is whole;
    // the reason when it cannot.
    static QString keepCopy(const QString& path, const QString& copiesDir);
    // A kept copy imported again, whatever the register holds; the server is not contacted.
    PackageOutcome reprocess(const QString& keptCopy);

private:
    PackageOutcome receiveOne(const QString& name);
    PackageOutcome takeIn(const QString& name, const QString& localPath, const QString& sha256);
    // Reads the archive whole and keeps its copy; the reason when it cannot.
    QString readAndKeep(const QString& localPath, const QString& name, Archive::PackagePackets* packets,
                        bool keepCopy);
    PackageOutcome importRead(const QString& name, const QString& sha256, bool reprocess,
                              Archive::PackagePackets packets);
    void run(const std::function<void()>& work) const;

    Net::FtpClient* ftp_;
    QSqlDatabase main_;
    PackageImporter& importer_;
    QString workDir_, copiesDir_;
    Runner runner_;
    QString origin_ = QString::fromLatin1(kOrigin);
};
