#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class TDMTab;

// The builds of the phone master file from the transfer and main databases: the registries
// common to all sellers, one seller's customers and orders, and the postal codes. Each build
// replaces its tables whole inside one transaction of the phone file, so a build that fails
// leaves the file as it was (and a half-built file is never sent). A failure that ends a build
// is a DbError for the caller. Dates go into the file as "yyyy-mm-dd" texts; numbers as REAL,
// those of the FLOAT columns rounded to four decimals as every money value the program reads.
class PhoneDataBuilder {
public:
    PhoneDataBuilder(TDMTab& dm, QSqlDatabase phone);

    // The stage ("PRODUTO:", "CLIENTE: 10", "CEP") and the current item, before each row of
    // the builds' main lists; the window shows them and lets itself repaint.
    std::function<void(const QString& stage, const QString& item)> progress;

    struct CommonResult {
        QStringList priceErrors; // "ERRO EMP.: 1 SEQ.: 3" per price row not stored
        int companies = 0, products = 0, prices = 0, colours = 0;
    };
    // The ten common tables; `tradeNames` gives the companies their trade names.
    CommonResult BuildCommonPhoneData(bool tradeNames);

    struct SellerRequest {
        int seller = 0;
        QDate first, last;          // the period of the orders
        bool allCustomers = false;  // every customer, not only the seller's
    };
    struct SellerResult {
        QStringList skipped; // customers not stored, orders stored in part: "PEDIDO 500: reason"
        int customers = 0, orders = 0, items = 0;
    };
    // The seven seller tables (seller 0: every customer).
    SellerResult BuildSellerPhoneData(const SellerRequest& r);

    // The postal-code table; the number of rows written.
    int BuildPostalCodes();

    // A `Cidades` row for the trimmed name unless one exists (the name compared exactly).
    void FindOrAddPhoneCity(const QString& name);

private:
    TDMTab& dm_;
    QSqlDatabase phone_;
};
