#pragma once
#include "data/db_files.h"
#include "ui/mail_handoff.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDMTab;
struct Session;

// The central machine's publication of an update in the cloud folder (the run of window 046,
// without its widgets): the seller's file or the general file, the database copies and the
// time stamps. The copies are made with their connections closed and checked before any
// replaces the one in the cloud; "DatAtu.txt", which tells the sellers' machines that there
// is something new, is written last, so a seller never applies half a publication.
class RemoteUpdatePublication {
public:
    // Runs file work (copies and their checks) away from the GUI thread.
    using Runner = std::function<void(const std::function<void()>& work)>;

    struct Request {
        QString seller; // the seller field: "007 - NAME", or anything else for a general run
        QString firstDate, lastDate;
        bool onlyOrders = false;
        bool allCustomers = false;
    };
    enum class Status {
        Published,
        InvalidFirstDate, // "Deve ser colocado uma data válida no período!"
        InvalidLastDate,
        FolderNotCreated,
        FileNotWritten,   // the text file or a time stamp
        CopiesFailed,     // nothing replaced, or not all: "DatAtu.txt" untouched
    };
    struct Outcome {
        Status status = Status::FileNotWritten;
        bool general = true;
        int seller = 0;
        QString textFile;
        QStringList copyFailures; // "FILE: reason"
        QStringList adjusted;     // records written with "|" or a blank in a value
        QString message;          // what the window shows when it failed
        bool ok() const { return status == Status::Published; }
    };

    static constexpr const char* kInvalidPeriod = "Deve ser colocado uma data válida no período!";
    static constexpr const char* kStuckCopy =
        "ARQUIVO NÃO FOI EXCLUÍDO - ESTÁ PRESO NO DROPBOX - ENTRE EM CONTATO COM O SUPORTE !!!";
    static constexpr const char* kPublished = "DADOS ENVIADOS PARA ATUALIZAÇÃO!!!";

    RemoteUpdatePublication(TDMTab& dm, Session& s, Runner runner = {});

    // Progress: the stage and the record being written.
    std::function<void(const QString& stage, const QString& record)> progress;
    DbFiles::GoOn copyGoOn;

    Outcome run(const Request& r, const QDateTime& now = QDateTime::currentDateTime());

    // The general file's access line: row 999 of VENSEN as stored, which is a verifier (a
    // clear value stored by an earlier version is replaced by its verifier first), "SEM SENHA"
    // when it holds none; nullopt when there is no such row.
    static std::optional<QString> generalAccessLine(TDMTab& dm);

    // The notice to the seller (0: no address): "Atualização de dados".
    MailDraft notice(int seller) const;

    // Copies of the databases in the cloud folder, each made with its connection closed and
    // checked before it replaces the old copy; one line per failure ("FILE: reason"). A
    // database on a server, or a file that is not this program's database of its place (the
    // source, then its copy), is named and nothing is copied. The copies are logical (the engine's backup
    // restored), so no old record version travels, and a clear password an earlier version
    // stored (the general access, the head-office FTP account, the users') is protected first.
    static QStringList copyToCloud(TDMTab& dm, const QString& cloud, const QList<DbId>& dbs, const Runner& runner,
                                   const DbFiles::GoOn& goOn = {});

    // The clear passwords an earlier version left in the databases about to travel, turned
    // into verifiers or protected. Throws DbError.
    static void protectClearSecrets(TDMTab& dm, const QList<DbId>& dbs);

private:
    TDMTab& dm_;
    Session& s_;
    Runner runner_;
};
