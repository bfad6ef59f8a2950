/*
 * Runs small single-row lookups for the items page, each replacing a missing row with a neutral
 * result instead of reporting an error.
 */
#include "orders/store/order_items_page_reads.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

int OrderItemsPageReads::agencyType(int user) const
{
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select TIPO from USUARIO where CODIGO = :C"),
                       {{QStringLiteral("C"), user}})
        .toInt();
}

OrderItemsPageReads::Totals OrderItemsPageReads::totals(int number) const
{
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select VALORPEDIDO, QTDTOTAL from %1 where %2 = :P")
                                .arg(kind_.headerTable, kind_.numberColumn),
                            {{QStringLiteral("P"), number}});
    Totals t;
    if (q.next()) {
        t.value = Money::fromVariant(q.value(0));
        t.quantity = Money::fromVariant(q.value(1));
    }
    return t;
}

std::optional<Money> OrderItemsPageReads::companyIpi(int company) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select IPI, PERCIPI from REPRES where CODIGO = :C"),
                            {{QStringLiteral("C"), company}});
    // A missing company, or a flag other than 1 (null reads as 0), means no IPI; the rate column
    // is then ignored.
    if (!q.next() || q.value(0).toInt() != 1)
        return std::nullopt;
    const Money rate = Money::fromVariant(q.value(1));
    // A charged rate of 0 is reported as none, so a caller that gets a value can rely on its not
    // being zero.
    return rate.isZero() ? std::nullopt : std::optional<Money>(rate);
}
