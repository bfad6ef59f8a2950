#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QString>
#include <optional>

class TDMTab;

// The customer's latest earlier order at the company holding a product (ShowCustomerPurchaseHistory):
// its number and date, the price and typed value of its last row of the product, and the
// quantity of all its rows of the product. One query.
struct LastPurchase {
    int pedido = 0;
    QDate data;
    Money precoUnitario, valorDigitado, quantidade;

    static std::optional<LastPurchase> find(TDMTab& dm, const QString& product, int customer, int company,
                                            int currentOrder,
                                            const SalesDocumentKind& kind = SalesDocumentKind::order());
    // UltPed1..UltPed4.
    QString line1() const;
    QString line2() const;
    QString line3() const;
    QString line4() const;
};
