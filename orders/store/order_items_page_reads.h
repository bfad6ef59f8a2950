#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <optional>

class TDMTab;

// The few reads the items page makes beside the line's own rules: the user's agency type (it
// widens the product search), the document's stored totals and the company's IPI rate.
class OrderItemsPageReads {
public:
    explicit OrderItemsPageReads(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    // USUARIO.TIPO of the user (0 when there is no such user).
    int agencyType(int user) const;
    // The stored value and quantity of the document (0 and 0 when there is no header).
    struct Totals {
        Money value, quantity;
    };
    Totals totals(int number) const;
    // The company's IPI rate when it charges IPI (REPRES.IPI 1) at a rate other than 0.
    std::optional<Money> companyIpi(int company) const;

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
