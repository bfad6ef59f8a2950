/*
 * Changes the seller on customer and order rows in bulk, each run inside one TxGuard on the main
 * database whose commit is the last step. Seller and region codes are looked up over the separate
 * transfer connection, outside that transaction. A run reads its list of codes first, then updates
 * row by row and calls the step after each row, so an exception from a statement or from the step
 * leaves before the commit.
 */
#include "registries/customers/seller_reassignment.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QSet>

namespace {
// Reads the first column to the end before returning, so the caller can update the same table
// without a cursor still open on it. A NULL code comes out as 0.
QList<int> reassignCodes(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    QList<int> codes;
    QSqlQuery q = Sql::exec(db, sql, params);
    while (q.next())
        codes.append(q.value(0).toInt());
    return codes;
}

// Returns the length of the list, so a customer that already had seller `to` is counted too; an
// empty list writes nothing and gives 0.
int reassignCustomers(QSqlDatabase& db, const QList<int>& codes, int to, const SellerReassignment::Step& step)
{
    for (int c : codes) {
        Sql::exec(db, QStringLiteral("update CLIENTE set CODVEN = :V where CODIGO = :C"),
                  {{QStringLiteral("V"), to}, {QStringLiteral("C"), c}});
        if (step)
            step(c);
    }
    return int(codes.size());
}
}

SellerReassignment::SellerReassignment(TDMTab& dm) : dm_(dm) {}

std::optional<int> SellerReassignment::fieldCode(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // Blank and unreadable stay apart: "  " has already returned no value, "12" gives 12 and "1x"
    // gives 0.
    return ok ? v : 0;
}

int SellerReassignment::WholeYearsBetween(const QDate& first, const QDate& second)
{
    int y = second.year() - first.year();
    // Takes one off while the anniversary is still ahead: 2020-06-15 to 2024-06-14 gives 4 - 1 =
    // 3, and one day later gives 4.
    if (second.month() < first.month() || (second.month() == first.month() && second.day() < first.day()))
        --y;
    return y;
}

std::optional<QString> SellerReassignment::sellerName(int code) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    // No value means that the row does not exist; a row whose NOME is NULL still counts as found,
    // with an empty name.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<QString> SellerReassignment::regionName(int code) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select DESCRICAO from REGIAO where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

SellerReassignment::Counts SellerReassignment::move(int from, int to, int op, const Step& step)
{
    Counts n;
    TxGuard tx(dm_.db(DbId::Main));
    QSqlDatabase& db = tx.db();
    const QVariantMap fromParam{{QStringLiteral("F"), from}};
    // The two tests overlap on CustomersAndOrders, so that choice runs both blocks in the one
    // transaction.
    if (op == CustomersAndOrders || op == CustomersOnly)
        n.customers = reassignCustomers(
            db, reassignCodes(db, QStringLiteral("select CODIGO from CLIENTE where CODVEN = :F"), fromParam), to, step);
    if (op == CustomersAndOrders || op == OrdersOnly) {
        const QList<int> orders =
            reassignCodes(db, QStringLiteral("select PEDIDO from CAPPED where CODIGOVENDEDOR = :F"), fromParam);
        for (int p : orders) {
            Sql::exec(db, QStringLiteral("update CAPPED set CODIGOVENDEDOR = :V where PEDIDO = :P"),
                      {{QStringLiteral("V"), to}, {QStringLiteral("P"), p}});
            // Here the step receives the order number, where the customer loop passes the
            // customer's code.
            if (step)
                step(p);
        }
        n.orders = int(orders.size());
    }
    tx.commit();
    return n;
}

SellerReassignment::Counts SellerReassignment::reseat(int fallback, int years, const QDate& today, const Step& step)
{
    // The sellers are read once: the transfer database is not part of the transaction.
    QSet<int> sellers;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO from VENDEDOR"));
        while (q.next())
            sellers.insert(q.value(0).toInt());
    }
    Counts n;
    TxGuard tx(dm_.db(DbId::Main));
    QSqlDatabase& db = tx.db();
    const QList<int> customers = reassignCodes(db, QStringLiteral("select CODIGO from CLIENTE"), {});
    for (int c : customers) {
        QSqlQuery last = Sql::exec(db,
                                   QStringLiteral("select first 1 CODIGOVENDEDOR, DATAPEDIDO from CAPPED "
                                                  "where CODIGOCLIENTE = :C order by DATAPEDIDO desc nulls last, PEDIDO desc"),
                                   {{QStringLiteral("C"), c}});
        // Both stay at these defaults when the customer has no order; a NULL seller on the order
        // also reads as 0.
        int s = 0;
        QDate date;
        if (last.next()) {
            s = last.value(0).toInt();
            date = last.value(1).toDate();
        }
        // Releases the cursor before the same connection updates the customer.
        last.finish();
        const int seller = sellers.contains(s) ? s : fallback;
        int situacao = 0;
        // The test uses the order's own seller, not the resolved one, so an order of a removed
        // seller still ages the customer. With years = 2 and an order of 2022-03-10, 2024-03-10
        // gives 2 >= 2 and situation 1, while 2024-03-09 gives 1 and situation 0.
        if (s != 0 && date.isValid() && WholeYearsBetween(date, today) >= years)
            situacao = 1;
        Sql::exec(db, QStringLiteral("update CLIENTE set CODVEN = :V, SITUACAO = :S where CODIGO = :C"),
                  {{QStringLiteral("V"), seller}, {QStringLiteral("S"), situacao}, {QStringLiteral("C"), c}});
        ++n.customers;
        n.deactivated += situacao == 1 ? 1 : 0;
        if (step)
            step(c);
    }
    tx.commit();
    return n;
}

SellerReassignment::Counts SellerReassignment::assignByArea(int region, const QString& uf, int to, const Step& step)
{
    Counts n;
    TxGuard tx(dm_.db(DbId::Main));
    QSqlDatabase& db = tx.db();
    // The two filters add up rather than narrow each other: region 5 with "SP" takes the customers
    // of region 5 and also those of SP. One that matches both is written twice with the same
    // seller. With region 0 and an empty state nothing is written.
    if (region != 0)
        n.customers += reassignCustomers(
            db,
            reassignCodes(db, QStringLiteral("select CODIGO from CLIENTE where CODIGOREGIAO = :R"),
                          {{QStringLiteral("R"), region}}),
            to, step);
    if (!uf.isEmpty())
        n.customers += reassignCustomers(
            db, reassignCodes(db, QStringLiteral("select CODIGO from CLIENTE where UF = :U"), {{QStringLiteral("U"), uf}}),
            to, step);
    tx.commit();
    return n;
}
