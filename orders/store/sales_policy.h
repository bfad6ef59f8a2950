#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QMap>
#include <QStringList>

class TDMTab;

// The final payment conditions offered for an order's value.
struct PaymentConditionChoice {
    bool restricted = false; // the company has payment-condition policy rows: only `list` is valid
    QStringList list;
    bool accepts(const QString& condition) const;
};

// The represented company's sales policy (transfer database): payment conditions by order
// value (POLVENCONPAG) and a discount per product class by order value (POLVEN).
class SalesPolicy {
public:
    explicit SalesPolicy(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    // The policy rows of the company in ID order whose ValIni < value <= ValFin; `restricted`
    // when the company has any row, even when none matches. Throws DbError.
    PaymentConditionChoice paymentConditions(int company, Money value) const;
    // paymentConditions, or, for a company without policy rows, every CONPGT condition of the
    // company (nothing refused).
    PaymentConditionChoice finalConditions(int company, Money value) const;
    // Every CONPGT condition of the company, in code order.
    QStringList companyConditions(int company) const;

    bool hasClassRules(int company) const;

    struct ClassOutcome {
        Money orderValue;          // the whole order's typed value the rules compared
        QMap<int, Money> discount; // class -> PERCDES written (0 for a class without a matching rule)
    };
    // Sets PERCDES of every item of each class (never class 0) to the first rule by ID whose
    // ValIni <= whole-order typed value <= ValFin, or 0; one transaction. Throws DbError.
    ClassOutcome applyClassDiscounts(int order, int company) const;
    // The same rules over lines given as (class, typed value, quantity), nothing written.
    struct ClassLine {
        int classe = 0;
        Money typed, quantity;
    };
    ClassOutcome classDiscounts(int company, const QList<ClassLine>& lines) const;

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
