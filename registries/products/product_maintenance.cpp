#include "registries/products/product_maintenance.h"

#include "data/shared_query.h"
#include "registries/products/product_details.h"

ProductMaintenance::ProductMaintenance(QSqlDatabase transfer) : db_(std::move(transfer)) {}

int ProductMaintenance::removeProducts(const ProductFilter& filter, const std::function<void(const QString&)>& step)
{
    ProDesDatStore(db_).ensureTable();
    return ProductStore(db_).removeAll(filter, step, true);
}

int ProductMaintenance::removePriceRows(int company)
{
    TxGuard tx(db_);
    QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("delete from PrePro where  Linha =:Linha"), {{QStringLiteral("Linha"), company}});
    const int n = q.numRowsAffected();
    tx.commit();
    return n;
}
