#pragma once
#include "registries/products/product_lookup.h"
#include "registries/products/product_store.h"

#include <QSqlDatabase>
#include <functional>
#include <vector>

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
    // One product with its sizes, colours and price rows.
    void removeProduct(const ProductKey& key);

    // The list of the window: every product (no filter, in stored order) or the header's
    // selection in key order. Throws DbError.
    static std::vector<LookupProduct> load(QSqlDatabase transfer, const ProductFilter* filter);
    // The rows (indexes into `rows`) whose column contains the text, "%" and "_" keeping their
    // pattern meaning; the field is COD_LINHA, COD_DA_FABRICA, DESCRICAO, LINHA or COD_BARRA.
    static std::vector<int> narrow(const std::vector<LookupProduct>& rows, const QString& field, const QString& text);

private:
    QSqlDatabase db_;
};
