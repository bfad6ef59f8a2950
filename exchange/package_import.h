#pragma once
#include "exchange/package_importer.h"

#include <QList>
#include <QString>
#include <functional>

class TDMTab;

// Where the imports of the head office's FTP receive and of the cloud receive differ, as data of
// the one import.
struct PackageImportProfile {
    bool acceptCpf = false;            // a customer's CPF passes as well as a CNPJ
    // An earlier import is one of the same seller, and the order is asked about (once) only when
    // its value and its registered customer are those of the package; else two questions follow
    // any earlier import of the sender's number.
    bool sameSellerDuplicates = false;
    // The seller's rate per company (VenRepCom), then per customer of every company and per
    // customer of the company (VenRepCli) replace the package's PERCOMVEN.
    bool commissionLookup = false;
    bool missingCompanySkipsOrder = false; // else the package is refused
    bool receiveLog = false;               // the lines of the receive log in the outcome
    bool newOrderUnsent = false;           // BORDERO 0 and PEDSEQREP the company's sequence
    // An item's PERCDES, IPI, IPIPER or SUBTRI that cannot be read is 0, a note that cannot be
    // read is empty, instead of refusing the package.
    bool unreadableAmountsZero = false;
    // An order imported before keeps the package out of the received register (ImpOk).
    bool importedBeforeWaits = true;

    static PackageImportProfile headOfficeFtp() { return {}; }
    static PackageImportProfile cloud() { return {true, true, true, true, true, true, true, false}; }
};

// The orders of one received package imported under this machine's numbers, whole or not at
// all. First a decision pass reads every packet row and asks every question (a customer's CNPJ
// refused, an order imported before and whether to import it again), checks every company and
// converts every value, so a bad item or customer refuses the package, naming order and item,
// before anything is written. Then the numbers are reserved, and one transaction of the main
// database writes the new customers (last code + 1), the headers with the totals as sent, the
// items, the item discounts (an exact duplicate stored once), the final discounts and the
// package's entry in the received register.
//
// ImpOk is 1 once an order of the package is found imported before: its chosen orders are
// written all the same, but the package is not entered in the register, so it stays on the
// server and comes back with its questions.
class PackageImport : public PackageImporter {
public:
    explicit PackageImport(TDMTab& dm, PackageImportProfile profile = PackageImportProfile::headOfficeFtp());

    PackageImportOutcome importPackage(const ReceivedPackage& package) override;

    int ImpOk = 0;
    // The numbers given to the orders of the last import, in package order.
    QList<int> imported() const { return imported_; }

    // Runs inside the transaction after each order's rows are written, before the next (tests
    // stop a process there).
    std::function<void(int newNumber)> afterOrder;

private:
    TDMTab& dm_;
    PackageImportProfile profile_;
    QList<int> imported_;
};
