/*
 * Builds the map in four reads: the company's classes, the ordered sums by customer and class, the
 * orders behind them, and the invoices of those orders. The class read fixes the column numbers
 * and the ordered sums decide which customers are listed; the later reads only add to those rows.
 * Orders and invoices are read through different connections, so they are matched here in memory
 * by order number.
 */
#include "reports/quotas/sales_map.h"
#include "ui/text_order.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace reports::quotas {

SalesMap BuildClassSalesMap(TDMTab& dm, const SalesMapFilters& f)
{
    SalesMap map;
    // the company's classes by code: column k is the k-th
    QHash<int, int> column;
    {
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(),
                                QStringLiteral("select CODIGO, LEGENDA, DESCRICAO from CLASSE where REPRESENTADA = :Rep order by CODIGO"),
                                {{QStringLiteral(":Rep"), f.company}});
        ++map.statements;
        int k = 0;
        while (q.next()) {
            ++k;
            // A repeated code keeps its first column but still uses up a number, which keeps the
            // numbers in step with titles and legends. Codes 5, 5, 8 give 5 column 1 and 8 column
            // 3.
            if (!column.contains(q.value(0).toInt()))
                column.insert(q.value(0).toInt(), k);
            // Classes after the 28th get no heading but stay in the hash, so their pieces still
            // count in the customer's totals.
            if (k <= kMapClasses) {
                map.titles << q.value(1).toString();
                map.legends << q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString();
            }
        }
    }

    // This condition and its values serve both order statements below, so both must call CAPPED
    // "C". An order with no BORDERO counts as 0 and is included. Each optional filter adds its
    // condition and its value together, keeping placeholders and bindings matched.
    QString where = QStringLiteral(" where C.CODIGOFORNECEDOR = :Rep and coalesce(C.BORDERO, 0) <= 2");
    QVariantMap p{{QStringLiteral(":Rep"), f.company}};
    if (f.customer) {
        where += QStringLiteral(" and C.CODIGOCLIENTE = :Cli");
        p.insert(QStringLiteral(":Cli"), f.customer);
    }
    if (f.seller) {
        where += QStringLiteral(" and C.CODIGOVENDEDOR = :Ven");
        p.insert(QStringLiteral(":Ven"), f.seller);
    }
    if (!f.collection.isEmpty()) {
        where += QStringLiteral(" and C.COLECAO = :Col");
        p.insert(QStringLiteral(":Col"), f.collection);
    }

    // pieces and value by customer and class
    std::map<int, SalesMapRow> rows;
    {
        QSqlQuery q = Sql::exec(dm.KalmetQuib(),
                                QStringLiteral("select C.CODIGOCLIENTE, I.CLASSE, %1, %2 from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO")
                                        .arg(exactSum(QStringLiteral("I.QTDTOTAL")), exactSum(QStringLiteral("I.PRECOTOTAL"))) +
                                    where + QStringLiteral(" group by C.CODIGOCLIENTE, I.CLASSE"),
                                p);
        ++map.statements;
        while (q.next()) {
            const auto k = column.constFind(q.value(1).toInt());
            if (k == column.cend())
                continue; // not a class of the company
            // The row is created only after the class test, so a customer whose items are all of
            // other classes is not listed.
            SalesMapRow& r = rows[q.value(0).toInt()];
            r.codCli = q.value(0).toInt();
            const Money qtd = Money::fromVariant(q.value(2));
            r.qtdPed += qtd;
            r.valPed += Money::fromVariant(q.value(3));
            if (*k <= kMapClasses)
                r.c[*k - 1] += qtd;
        }
    }
    // Titles and legends are already filled here, so an empty map still has its headings.
    if (rows.empty())
        return map;

    // the listed customers' selected orders, their names, and the invoices of those orders
    QHash<int, int> customerOf;
    {
        // The left join keeps orders whose customer has no CLIENTE record; that customer is listed
        // with an empty name.
        QSqlQuery q = Sql::exec(dm.KalmetQuib(),
                                QStringLiteral("select C.PEDIDO, C.CODIGOCLIENTE, L.NOME from CAPPED C"
                                               " left join CLIENTE L on L.CODIGO = C.CODIGOCLIENTE") +
                                    where,
                                p);
        ++map.statements;
        while (q.next()) {
            const auto r = rows.find(q.value(1).toInt());
            if (r == rows.end())
                continue;
            customerOf.insert(q.value(0).toInt(), r->first);
            r->second.nomCli = q.value(2).toString();
        }
    }
    {
        // The hash has no order, so both ends are found by a full pass; low starts from the first
        // key because starting at 0 would keep it there. Orders 120, 45 and 300 give the range 45
        // to 300.
        int low = 0, high = 0;
        for (auto it = customerOf.cbegin(); it != customerOf.cend(); ++it) {
            low = it == customerOf.cbegin() ? it.key() : std::min(low, it.key());
            high = std::max(high, it.key());
        }
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(),
                                QStringLiteral("select PEDIDO, %1, %2 from NFPED where PEDIDO between :De and :Ate group by PEDIDO")
                                    .arg(exactSum(QStringLiteral("QTDFAT")), exactSum(QStringLiteral("VALOR"))),
                                {{QStringLiteral(":De"), low}, {QStringLiteral(":Ate"), high}});
        ++map.statements;
        while (q.next()) {
            // The range also takes in orders that were not selected, such as 200 between 45 and
            // 300; they are dropped here.
            const auto c = customerOf.constFind(q.value(0).toInt());
            if (c == customerOf.cend())
                continue;
            SalesMapRow& r = rows[*c];
            r.qtdFat += Money::fromVariant(q.value(1));
            r.valFat += Money::fromVariant(q.value(2));
        }
    }
    for (auto& [code, r] : rows)
        map.rows << r;
    // The rows arrive by ascending customer code from the std::map, and the stable sort keeps that
    // order among equal names.
    std::stable_sort(map.rows.begin(), map.rows.end(),
                     [](const SalesMapRow& a, const SalesMapRow& b) { return TextOrder::less(a.nomCli, b.nomCli); });
    return map;
}

} // namespace reports::quotas
