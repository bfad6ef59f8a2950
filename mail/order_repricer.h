#pragma once
// Repricing of an order at its company's send price table, for the documents sent to the
// company. Widget-free: the caller loads the order into RepriceInput, gets the rows to write
// back and the messages to show. The stored order is never changed here.
#include "registries/option_string.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

namespace Mail {

struct RepriceItemIn {
    QString item;                 // ITEM, as shown in the message
    QString product;              // PRODUTO
    int productStatus = 0;        // PRODUTO.ATIVADO; 3 = takes no discounts
    double sendPrice = 0;         // PREPRO.Preco at the send table; 0 when none
    std::array<double, 15> sizes{}; // T1..T15, 0 when unreadable
    double storedQty = 0;         // QTDTOTAL as stored
    double itemDiscount = 0;      // PERCDES
    QList<double> multiDiscounts; // PerMul, in SEQ order
    double ipi = 0;               // IPIPER
    double st = 0;                // SUBTRI
};

struct RepriceInput {
    double invoicedShare = 0;     // PERNFPF
    int customerTaxFree = 0;      // CLIENTE.SITIPI; 1 = neither IPI nor ST
    CompanyOptions options;
    QList<double> finalDiscounts; // PerMulFin, in SEQ order
    QList<double> invoicedDiscounts; // PerMulNF TIPO 1, in ID order
    QList<double> restDiscounts;  // PerMulNF TIPO 2, in ID order
    QList<RepriceItemIn> items;   // in ITEM order
};

struct RepriceItemOut {
    std::array<double, 15> sizes{};
    double valorDigitado = 0;
    double qty = 0;
    double unitPrice = 0;
    double totalPrice = 0;
    QString discountText;         // DES
};

struct RepriceResult {
    QList<RepriceItemOut> items;
    double valorPedido = 0;
    double totIpi = 0;
    double totSubTri = 0;
    double totDes = 0;
    QString desMul;
    double qtdTotal = 0;
    QStringList messages;         // " Item: … COM DESCONTO INDEVIDO …", once per stage and item
};

class OrderRepricer {
public:
    static RepriceResult reprice(const RepriceInput& in);

    // Loads the order from `db` (prices, products and options from `transfer`), reprices it at
    // `sendTable` (PREPRO.REFERENCIA, as given) and rewrites its items and header totals
    // through `db`. A company without options gets its row of zeros in `transfer`. Meant to run inside the caller's open
    // transaction, which is rolled back after the documents: the rollback is the restore, so
    // the stored order never changes, even when the program dies half-way. DbError on failure.
    static RepriceResult repriceStored(QSqlDatabase db, QSqlDatabase transfer, int order, const QString& sendTable);

    // Rounding to four decimals, a half to the even neighbour of the exact binary value
    // (as Python's round(x, 4)): the shared order arithmetic's.
    static double round4(double v);
    // A percentage in its shortest form with "," and at most four decimals: 10, 2,5.
    static QString percentText(double p);
};

} // namespace Mail
