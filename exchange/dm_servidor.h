#pragma once
#include <QObject>
#include <QSqlDatabase>
#include <QString>

// The phone data module: the connection `FDConnectionDP` to the phone master file
// "BancoMobileQuib.db" and `FDConnLite` to the received-orders file "BancoMobileQuib-RecCel.db",
// both SQLite files of "DadosSQLite". Each instance has connection names of its own, so two
// instances (window 046's and a phone-order window's) never share a connection. Both open
// read-write and never create a missing file, except the received-orders file for the staging
// of a phone-order receive, which builds its tables itself.
class TDMServidor : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kPhoneMasterFile = "BancoMobileQuib.db";
    static constexpr const char* kReceivedOrdersFile = "BancoMobileQuib-RecCel.db";
    static QString phoneMasterPath();
    static QString receivedOrdersPath();

    explicit TDMServidor(QObject* parent = nullptr);
    ~TDMServidor() override;

    QSqlDatabase FDConnectionDP() const;
    QSqlDatabase FDConnLite() const;

    // Empty when open (or already open); otherwise why not.
    QString openPhoneMaster();
    QString openReceivedOrders(bool createMissing = false);
    void closeAll();

    // The current instance (`DMServidor`): renew() replaces it with a new one (the old one and
    // its connections go), release() lets it go.
    static TDMServidor* renew();
    static void release();

private:
    static QString openExisting(QSqlDatabase& db, const QString& path, bool createMissing = false);
    QString dpName_, liteName_;
};

// The current phone data module; null when there is none.
extern TDMServidor* DMServidor;
