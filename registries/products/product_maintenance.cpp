#include "registries/products/product_maintenance.h"

#include "data/shared_query.h"
#include "registries/products/product_details.h"
#include "platform/text/pattern_filter.h"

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

void ProductMaintenance::removeProduct(const ProductKey& key)
{
    ProductStore(db_).remove(key);
}

std::vector<LookupProduct> ProductMaintenance::load(QSqlDatabase transfer, const ProductFilter* filter)
{
    QString sql = LookupProduct::selectSql();
    QVariantMap p;
    if (filter) {
        sql += QStringLiteral(" where COD_LINHA = :Rep");
        p.insert(QStringLiteral("Rep"), filter->company);
        if (filter->classCode && *filter->classCode != 0) {
            sql += QStringLiteral(" and Cod_Classe = :Cla");
            p.insert(QStringLiteral("Cla"), *filter->classCode);
        }
        if (!filter->collection.isEmpty()) {
            sql += QStringLiteral(" and Linha = :Col");
            p.insert(QStringLiteral("Col"), filter->collection);
        }
        sql += QStringLiteral(" order by Cod_Linha, Cod_Classe, Seq_Usuario");
    }
    QSqlQuery q = Sql::exec(transfer, sql, p);
    return LookupProduct::readAll(q);
}

std::vector<int> ProductMaintenance::narrow(const std::vector<LookupProduct>& rows, const QString& field, const QString& text)
{
    const QString f = field.toUpper();
    const PatternFilter pattern = PatternFilter::containing(text);
    std::vector<int> out;
    for (int i = 0; i < int(rows.size()); ++i) {
        const LookupProduct& r = rows[std::size_t(i)];
        QString v;
        if (f == QLatin1String("COD_LINHA"))
            v = QString::number(r.company);
        else if (f == QLatin1String("COD_DA_FABRICA"))
            v = r.factoryCode;
        else if (f == QLatin1String("LINHA"))
            v = r.collection;
        else if (f == QLatin1String("COD_BARRA"))
            v = r.barcode;
        else
            v = r.description;
        if (pattern.matches(v))
            out.push_back(i);
    }
    return out;
}
