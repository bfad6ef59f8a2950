#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TDMTab;

// The customer's latest earlier order at the company holding a product (ShowCustomerPurchaseHistory):
// its number and date, the price and typed value of its last row of the product, and the
// quantity of all its rows of the product. One query. `find` reads the orders for every kind;
// `shownFor` what the kind's items page names (its own earlier documents where its rules say).
struct LastPurchase {
    int pedido = 0;
    QDate data;
    Money precoUnitario, valorDigitado, quantidade;

    static std::optional<LastPurchase> find(TDMTab& dm, const QString& product, int customer, int company,
                                            int currentOrder,
                                            const SalesDocumentKind& kind = SalesDocumentKind::order());
    // The document typed (`current`) is never its own last purchase.
    static std::optional<LastPurchase> shownFor(TDMTab& dm, const QString& product, int customer, int company, int current,
                                                const SalesDocumentKind& kind);
    // The labels a kind shows (UltPed1..UltPed4, or two for a kind that keeps them short).
    QStringList labels(const SalesDocumentKind& kind) const;
    // UltPed1..UltPed4.
    QString line1() const;
    QString line2() const;
    QString line3() const;
    QString line4() const;
};
