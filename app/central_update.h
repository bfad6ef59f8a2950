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
// in the cloud folder, it replaces the local one (with its connection closed, through a temporary
// copy checked to be this program's transfer database and renamed over it) and the caller opens
// the seller or the general update panel.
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
    // Runs the copy (with the transfer connection closed), away from the GUI thread when given.
    DbFiles::Runner runner;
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

// The commands of the two update panels of the main window without their widgets: the
// general update ("ATUALIZAR GERAL", which replaces the three database files by the cloud's
// copies), the seller update ("ATUALIZAR VENDEDOR", which applies the seller's file) and their
// cancellations. Each says what it did through the message window; an update counts as applied
// once "DatAtu.txt" of the cloud folder has been copied over "DatAtuLoc.txt".
class CloudUpdateCommands {
public:
    enum class Result {
        Done,          // the panel closes and the customer list is read again
        WrongPassword, // the panel stays, the password box gets the focus
        Failed,        // the panel stays; nothing was changed
    };

    static constexpr const char* kNotice = "OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  DROPBOX";
    static constexpr const char* kWrongGeneral =
        "SENHA DO ACESSO GERAL INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO REPRESENTANTE";
    static constexpr const char* kWrongSeller =
        "SENHA DO VENDEDOR INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO DE VENDEDOR";
    static constexpr const char* kApplied = "ATUALIZAÇÃO EFETIVADA!!!";

    CloudUpdateCommands(TDMTab& dm, Session& s);

    // Shows the notice on the desktop; false when the desktop cannot (the message window then
    // shows it).
    std::function<bool(const QString& title, const QString& text)> desktopNotice;
    // Runs the file copies away from the GUI thread.
    std::function<void(const std::function<void()>&)> runner;
    DbFiles::GoOn copyGoOn;
    // The seller update's progress and its step after each line.
    std::function<void(const QString&, const QString&)> progress;
    std::function<void(int)> onLine;

    // "ATUALIZAR GERAL", "DESEJO ATUALIZAR COMO PREPOSTO" and "CANCELAR" of TelaConGer.
    Result applyGeneral(const QString& typed);
    Result switchToSeller();
    void cancelGeneral(bool noMoreNotice);
    // "ATUALIZAR VENDEDOR" for the current row of QVen (none: the general file is read), and
    // "CANCELAR" of TelaCon.
    Result applySeller(const QString& typed);
    void cancelSeller(bool noMoreNotice);
    // QVen on the active sellers (or on all), by name; false with "Não há vendedores".
    bool reloadSellers(bool all);

private:
    QString cloudFile(const QString& name) const;
    QStringList replaceFromCloud(const QList<DbId>& dbs);
    void presentNotice();
    void markApplied();
    void storeSellersCopy();
    void reconnectAndUpgrade();

    TDMTab& dm_;
    Session& s_;
};
