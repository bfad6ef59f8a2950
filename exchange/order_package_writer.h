#pragma once
#include "exchange/order_package_sender.h"

#include <QDateTime>
#include <functional>

class TDMTab;

// Where the FTP send and the cloud-folder send write their packages differently, as data.
struct OrderPackageProfile {
    bool acceptCpf = false;        // a customer's CPF passes as well as a CNPJ
    bool zeroValDes = false;       // every item's ValDes 0 (else left empty)
    bool noticeLines = false;      // the report lines and the seller's name of the package
    bool createWorkFolder = true;  // else a missing work folder stops the send

    static OrderPackageProfile headOfficeFtp() { return {}; }
    static OrderPackageProfile cloud() { return {true, true, true, false}; }
};

// The order package of the orders chosen for the head office: for each order its customer, its
// header, its final discounts and its items each followed by its item discounts, as five data
// packets ("Cliente_", "Capa_", "Cor_", "PerMul_", "PerMulFin_" + stamp + ".xml") left in the
// work folder and stored in "ArqEnv_" + stamp + ".rar" there. All rows are read in one
// transaction before any file is written; writing marks nothing (MarkOrdersSent does, after the
// upload). Used by the FTP send and the cloud-folder send.
class OrderPackageWriter : public OrderPackageSender {
public:
    explicit OrderPackageWriter(TDMTab& dm, OrderPackageProfile profile = OrderPackageProfile::headOfficeFtp());
    OrderPackageWriter(TDMTab& dm, QString workDir, OrderPackageProfile profile = OrderPackageProfile::headOfficeFtp());

    // An order whose customer's CNPJ is not valid is left out with its message; an order no
    // longer stored is left out with its own. No valid order: the packets are written empty.
    // Throws DbError, or ArchiveError (the work folder, a packet or the archive not written).
    Package WriteOrderPackage(const QList<int>& orders) override;
    // BORDERO 2 on every packed order, in one transaction. Throws DbError.
    void MarkOrdersSent(const Package& package) override;

    // Day, month, year, hours, minutes, seconds: 14 digits.
    static QString packageStamp(const QDateTime& when);

    // The moment the stamp is read from (tests fix it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
    TDMTab& dm_;
    QString workDir_;
    OrderPackageProfile profile_;
};
