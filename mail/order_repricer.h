#pragma once
// Repricing of an order at its company's send price table, for the documents sent to the
// company. Widget-free: the caller loads the order into RepriceInput, gets the rows to write
// back and the messages to show. The arithmetic is the order calculation's (OrderArith), given
// the repricing's own inputs. The stored order is never changed here.
#include "platform/core/money.h"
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
    Money sendPrice;              // PREPRO.Preco at the send table; 0 when none
    std::array<Money, 15> sizes{}; // T1..T15, 0 when unreadable
    Money storedQty;              // QTDTOTAL as stored
    Money itemDiscount;           // PERCDES
    QList<Money> multiDiscounts;  // PerMul, in SEQ order
    Money ipi;                    // IPIPER
    Money st;                     // SUBTRI
};

struct RepriceInput {
    Money invoicedShare;          // PERNFPF
    int customerTaxFree = 0;      // CLIENTE.SITIPI; 1 = neither IPI nor ST
    CompanyOptions options;
    QList<Money> finalDiscounts;  // PerMulFin, in SEQ order
    QList<Money> invoicedDiscounts; // PerMulNF TIPO 1, in ID order
    QList<Money> restDiscounts;   // PerMulNF TIPO 2, in ID order
    QList<RepriceItemIn> items;   // in ITEM order
};

struct RepriceItemOut {
    std::array<Money, 15> sizes{};
    Money valorDigitado;
    Money qty;
    Money unitPrice;
    Money totalPrice;
    QString discountText;         // DES
};

struct RepriceResult {
    QList<RepriceItemOut> items;
    Money valorPedido;
    Money totIpi;
    Money totSubTri;
    Money totDes;
    QString desMul;
    Money qtdTotal;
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

};

} // namespace Mail
