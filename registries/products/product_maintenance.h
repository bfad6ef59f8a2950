#pragma once
#include "registries/products/product_store.h"

#include <QSqlDatabase>
#include <functional>

// The bulk deletions of the product maintenance: every product of a company (optionally of
// one class and one collection) and every price-table row of a company. Each is one
// transaction: a failure leaves every row where it was and reaches the caller.
class ProductMaintenance {
public:
    explicit ProductMaintenance(QSqlDatabase transfer);

    // The products with their sizes, colours and price rows, and the company's dated discounts
    // whose code no remaining product carries. `step` runs before each product with its code.
    int removeProducts(const ProductFilter& filter, const std::function<void(const QString&)>& step = {});
    // Every PrePro row of the company, class and collection aside.
    int removePriceRows(int company);

private:
    QSqlDatabase db_;
};
