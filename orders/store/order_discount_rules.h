#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QString>
#include <optional>

class TDMTab;

// A product the company phases out: a discount for orders and quotes and a limit date
// (PRODESDAT, transfer database; the last row by ID of the company and product code).
struct DatedProductRule {
    Money discount;
    QDate limit; // invalid when empty or unreadable

    // The warning panel shows while the limit date has not come.
    bool warns(const QDate& today) const { return limit.isValid() && limit != QDate(1900, 1, 1) && limit > today; }
    // The item discount text ("##0.00"); empty when the rule gives none.
    QString discountText() const;

    static std::optional<DatedProductRule> find(TDMTab& dm, int company, const QString& productCode);
};

// The company's sales policy for one product (POLVEN, transfer database): by ID, the first
// row whose VALFIN is not below the line's value gives its PER, as a whole number.
struct ProductPolicyRule {
    // The discount for a line worth `value`; none when the product has no row that covers it.
    static std::optional<Money> discount(TDMTab& dm, int company, const QString& productCode, Money value);
    // The discount's text in the field ("10").
    static QString text(Money discount);
};

// The pending document-wide discount rows (ITEM 999999) of a document, in one statement.
void DeleteOrderWideDiscounts(TDMTab& dm, int order, const SalesDocumentKind& kind = SalesDocumentKind::order());
