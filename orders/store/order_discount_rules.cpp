/*
 * Looks up the two product discount rules in the transfer database and clears a document's
 * order-wide discount rows. One lookup turns a PRODESDAT row into a discount and a limit date. The
 * other walks POLVEN value bands and stops at the first that covers the line's value. Both answer
 * nullopt when no rule applies, so a caller can tell that from a discount of zero.
 */
#include "orders/store/order_discount_rules.h"

#include "data/dm_tab.h"
#include "data/db_error.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "registries/products/product_details.h"

#include <QLocale>

QString DatedProductRule::discountText() const
{
    // A zero discount shows as blank; 12.5 shows as "12,50".
    if (discount.isZero())
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(discount.toDouble(), 'f', 2);
}

std::optional<DatedProductRule> DatedProductRule::find(TDMTab& dm, int company, const QString& productCode)
{
    std::optional<ProDesDatStore::Row> row;
    try {
        row = ProDesDatStore(dm.db(DbId::Trans)).find(company, productCode.trimmed());
    } catch (const DbError&) {
        // the table is made by its registry window: before that there are no rules
        if (!SchemaUpgrade::tableExists(dm.db(DbId::Trans), QStringLiteral("PRODESDAT")))
            return std::nullopt;
        // With the table present the failure is a real one, so the caller gets it.
        throw;
    }
    if (!row)
        return std::nullopt;
    DatedProductRule r;
    r.discount = row->discount ? Money::fromDouble(*row->discount) : Money();
    r.limit = row->limit.value_or(QDate());
    return r;
}

void DeleteOrderWideDiscounts(TDMTab& dm, int order, const SalesDocumentKind& kind)
{
    Sql::exec(dm.db(kind.headerDatabase), QStringLiteral("delete from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind.discountTable),
              {{QStringLiteral("Pedido"), order}, {QStringLiteral("Item"), 999999}});
}

std::optional<Money> ProductPolicyRule::discount(TDMTab& dm, int company, const QString& productCode, Money value)
{
    // "in the order read" is no order at all: the rows are taken by their ID
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            QStringLiteral("select VALFIN, PER from POLVEN where CODREP = :R and CODPRO = :P order by ID"),
                            {{QStringLiteral("R"), company}, {QStringLiteral("P"), productCode.trimmed()}});
    // VALFIN is an inclusive upper bound: with rows 100 and 500 in ID order, a value of 100 takes
    // the first and 100.01 the second.
    while (q.next())
        if (!(Money::fromVariant(q.value(0)) < value))
            return Money::fromVariant(q.value(1)).rounded(0, Money::Rounding::HalfAwayFromZero);
    return std::nullopt;
}

QString ProductPolicyRule::text(Money discount) { return discount.toString(0, false); }
