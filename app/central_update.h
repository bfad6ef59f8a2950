#pragma once
#include "app/backup_copy.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

struct Session;
class TDMTab;

// At start on a seller's copy: when the central office has published a newer transfer database
// in the cloud folder, it replaces the local one (with its connection closed, through a checked
// temporary copy renamed over it) and the caller opens the seller or the general update panel.
class CentralUpdate {
public:
    struct Stamp {
        QDate date;
        QTime time;
        bool operator==(const Stamp&) const = default;
    };
    enum class Kind {
        None,
        General,          // "GERAL\Geral.txt" present and a new publication
        SellerNewerDate,  // later date
        SellerOtherTime,  // same date, another time (earlier or later)
    };
    enum class Panel { None, Seller, General };
    struct Result {
        Kind kind = Kind::None;
        Panel panel = Panel::None;
        bool copied = false;
        bool waiting = false; // a new publication, left for the panel that applies it
        QString failure; // why the transfer database was not replaced
    };

    // 25/05/2000 00:00:00: any publication is newer.
    static Stamp defaultLocalStamp();
    // First line of "DatAtuLoc.txt"; what cannot be read keeps the default from there on.
    static Stamp readLocalStamp(const QString& file);
    // Last line of "DatAtu.txt"; nullopt when the file or that line cannot be read.
    static std::optional<Stamp> readCloudStamp(const QString& file);
    static Kind decide(const Stamp& local, const std::optional<Stamp>& cloud, bool general);

    CentralUpdate(TDMTab& dm, Session& s);
    Result run();

    // Asked between the blocks of the copy; false abandons it and the old file stays.
    DbFiles::GoOn copyGoOn;
    // Whether the panel that finishes each kind of update exists. Without it nothing is copied:
    // only that panel records the applied stamp, so a copy now would be made again at every
    // start, each time over the orders, warranties and receivables kept since.
    bool sellerPanel = true;
    bool generalPanel = true;
    static QString waitingMessage();

private:
    QString replaceTransferDatabase(const QString& cloudFile);

    TDMTab& dm_;
    Session& s_;
};

// The password the general update asks for (second line of "GERAL\Geral.txt"); empty when
// that file was not found. Kept until the program ends.
QString& SenhaGeral();

// The check at start and after a login that moves the local database: opens the panel the
// publication calls for. True when a new publication was applied and its panel opened. A
// publication whose panel is not given only gets the waiting message.
bool CheckCentralUpdate(const std::function<void()>& ShowSellerUpdatePanel,
                        const std::function<void()>& ShowGeneralUpdatePanel);
