#pragma once
#include "data/db_files.h"
#include "data/schema_catalogue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDMTab;

// The backup copy of the three database files into a folder named by date and time, its
// check, the date of the last copy in CONCOP, and the restore of the files from a copy.
// Messages and questions go through ui/messages; the caller shows the closing message.
class BackupCopy {
public:
    // Runs file work (copies, checks on private connections) away from the GUI thread.
    using Runner = std::function<void(const std::function<void()>& work)>;

    enum class Status {
        Done,
        ServerDatabase,   // a database is on a server: nothing done
        NoFolder,         // no folder chosen
        FolderNotCreated,
        Declined,         // a file was not replaced at the user's word
        Failed,           // a copy failed or did not open
        Refused,          // restore: the chosen copy is not a whole set of our databases that opens
    };
    struct Outcome {
        Status status = Status::Failed;
        QString folder;
        QStringList failures; // "FILE: reason"
        bool ok() const { return status == Status::Done; }
    };

    struct Slot {
        DbId db;
        QString name;
    };
    // The files in the order the copy takes them: transfer, local, main.
    static QList<Slot> copyOrder();
    // The order the restore takes them: main, local, transfer.
    static QList<Slot> restoreOrder();
    // Year, month, day, hour, minute.
    static QString copyFolderName(const QDateTime& start);

    explicit BackupCopy(TDMTab& dm, Runner runner = {});

    // False (after saying so) when a database is on a server: its files are not this
    // machine's to copy or replace.
    bool localFilesOnly(bool forRestore) const;

    // Closes the connections, copies the three files into chosenFolder/<date and time>,
    // checks each copy, opens the connections again and records today in CONCOP only when
    // all three copies are whole.
    Outcome CopyDatabaseFiles(const QString& chosenFolder, const QDateTime& start);

    // Asks, checks that copyFolder holds the three files, that each opens and is this program's
    // database of its name, and only then replaces the current files and opens the connections
    // again; sets FechaBck to 9 once the files were replaced.
    Outcome restore(const QString& copyFolder);

    // CONCOP row 1: update, or insert when there is no row.
    void recordCopyDate(const QDate& day);

private:
    void run(const std::function<void()>& work) const;
    bool reconnect(); // says so when it fails

    TDMTab& dm_;
    Runner runner_;
};
