/*
 * Gathers a year's sales into YearlyFollowUp rows in four ways: from order headers, by customer or
 * customer group, by product, and by invoice. Each gatherer turns the request into SQL conditions,
 * fetches through the run, adds amounts by key and month, and ends in finish, which computes the
 * shares and builds the table. Names are matched in hashes where the registry and the orders sit
 * in different databases. Rows that cannot be placed become lines of problems, and the optional
 * list of orders travels in the totals. The fetch loops call step at intervals so that a stop
 * takes effect midway.
 */
#include "reports/yearly/yearly_gather.h"

#include "reports/frame/report_run.h"
#include "reports/yearly/yearly_follow_up.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace reports::yearly {

namespace {

// finish stores the list under this key and selectedOrders reads it back, so both must use the
// same one.
const QString kMemo = QStringLiteral("Memo1");

// The year's order headers as the statements take them: the period (unless left out), the
// state mark, the header filters, the collection.
struct Where {
    // Begins with " where", so callers may append " and ..." but must put any join before it. The
    // conditions expect CAPPED under the alias c.
    QString sql;
    // Keyed by placeholder with its colon. A statement that adds a placeholder of its own has to
    // add the value here or in a copy.
    QVariantMap params;
};

Where headerWhere(const ReportRequest& q, bool period, bool bordero)
{
    Where w;
    // A first condition that is always present lets each later one start with "and".
    w.sql = QStringLiteral(" where c.PEDIDO > 0");
    // Both ends count, so an order of 31 December is inside a period ending that day. An order
    // without a date fails the test and can only turn up when the period is left out.
    if (period) {
        w.sql += QStringLiteral(" and c.DATAPEDIDO between :Ini and :Fin");
        w.params.insert(QStringLiteral(":Ini"), q.from);
        w.params.insert(QStringLiteral(":Fin"), q.to);
    }
    // Null needs its own test because null <= 2 is unknown and would drop the order. So 0, 2 and
    // null pass and 3 does not.
    if (bordero)
        w.sql += QStringLiteral(" and (c.BORDERO <= 2 or c.BORDERO is null)");
    const struct {
        const char* kind;
        const char* column;
        const char* param;
    } codes[] = {{"company", "CODIGOFORNECEDOR", ":Rep"}, {"customer", "CODIGOCLIENTE", ":Cli"}, {"seller", "CODIGOVENDEDOR", ":Ven"}};
    // A code of 0 means no filter was chosen and adds neither a condition nor a parameter.
    for (const auto& c : codes)
        if (const int code = q.code(QLatin1String(c.kind)); code != 0) {
            w.sql += QStringLiteral(" and c.%1 = %2").arg(QLatin1String(c.column), QLatin1String(c.param));
            w.params.insert(QLatin1String(c.param), code);
        }
    if (const QString col = q.filterText(QStringLiteral("collection")); !col.isEmpty()) {
        w.sql += QStringLiteral(" and c.COLECAO = :Col");
        w.params.insert(QStringLiteral(":Col"), col);
    }
    return w;
}

// The order's value: without IPI and ST where asked (the value alone when either is empty,
// nothing when the value is), otherwise the value or 0; each order taken to four decimals.
QString valueSql(bool semIpiSt)
{
    // The cast comes before any sum, so the engine adds exact decimals and not floating values.
    const QString v = QStringLiteral("cast(c.VALORPEDIDO as numeric(18,4))");
    // An order without a value still counts with 0, so its pieces or its count are kept.
    if (!semIpiSt)
        return QStringLiteral("coalesce(%1, 0)").arg(v);
    // A value of 100 with IPI 10 and ST 5 gives 85; a value of 300 with an empty IPI stays 300
    // whatever the ST. An empty value makes the whole expression null, which callers filter out
    // themselves.
    return QStringLiteral("case when c.TOTIPI is null or c.TOTSUBTRI is null then %1"
                          " else %1 - cast(c.TOTIPI as numeric(18,4)) - cast(c.TOTSUBTRI as numeric(18,4)) end")
        .arg(v);
}

Money money(const QVariant& v) { return Money::fromVariant(v); }

struct Customer {
    QString nome, uf;
    int region = 0; // 0 when empty
    int group = 0;  // 0 when empty
};

// The customers, once: the whole registry reads faster than the subset of the year's orders
// (the engine tries the order condition once per customer).
QHash<int, Customer> readCustomers(ReportRun& run)
{
    QHash<int, Customer> out;
    QSqlQuery q = run.exec(DbId::Main, QStringLiteral("select CODIGO, NOME, UF, CODIGOREGIAO, CODGRU from CLIENTE"));
    while (q.next())
        out.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt()});
    return out;
}

// The statement must select the code first and the name second. If a code comes twice, the later
// name replaces the earlier.
QHash<int, QString> readNames(ReportRun& run, DbId db, const QString& sql)
{
    QHash<int, QString> out;
    QSqlQuery q = run.exec(db, sql);
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toString());
    return out;
}

// The state chosen and the customer's differ (a customer not found has no state).
bool otherState(const QString& uf, const Customer* c) { return !uf.isEmpty() && (!c || c->uf != uf); }

// Every gatherer leaves through here, also after a stop. Then the shares are not computed and stay
// 0, so the table lists what was gathered so far in key order.
ReportResult finish(YearlyFollowUp& y, ReportRun& run, QStringList problems, QStringList memo)
{
    ReportResult r;
    r.problems = std::move(problems);
    r.totals.insert(kMemo, memo);
    if (!run.stopped()) {
        y.ComputeYearTotals();
        y.ComputeYearPercents();
    }
    r.rows = y.table();
    return r;
}

// The order number may be empty, as for an invoice that names no order; the line then shows only
// the reason.
QString problem(const QVariant& pedido, const char* why)
{
    return QStringLiteral("PEDIDO %1 - %2").arg(pedido.toString(), QString::fromUtf8(why));
}

// Every so many rows folded, the strip moves and a stop is heard.
constexpr int kStepRows = 2000;

} // namespace

QString plainMoney(const Money& m)
{
    QString s = m.toString(4, false);
    // Zeros are cut only behind a decimal comma: 12,5000 becomes 12,5 and 300,0000 becomes 300.
    // Without the test a plain 300 would shrink to 3.
    if (s.contains(u',')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u','))
            s.chop(1);
    }
    return s;
}

QStringList selectedOrders(const ReportResult& r) { return r.totals.value(kMemo).toStringList(); }

// Loads the names for the chosen key, lists the orders that cannot be placed, then lets the engine
// sum the others by month and key and adds each group to its row. The order list comes last and
// only if asked for. The conditions in w are shared by all these statements, so a filter added
// there reaches the figures, the problems and the list together.
ReportResult gatherByHeader(ReportRun& run, HeaderKey key)
{
    const ReportRequest& q = run.request();
    const bool semIpiSt = q.ticked(QStringLiteral("SemIpiSt"));
    const bool company = key == HeaderKey::Company;
    const QString uf = q.text(QStringLiteral("Uf"));
    const int region = q.code(QStringLiteral("region"));
    const bool activeOnly = q.ticked(QStringLiteral("CBVen"));
    const Where w = headerWhere(q, true, true);
    YearlyFollowUp y;
    QStringList problems, memo;

    // Only the lookups of the chosen key are filled. Orders carry a collection as text, so that
    // lookup goes from description to code; with VERAO under 1 and 3, reading in code order and
    // keeping the first entry gives 1.
    QHash<int, QString> names;
    QHash<QString, std::pair<int, QString>> collections;
    QHash<int, int> activity;
    switch (key) {
    case HeaderKey::Region:
        names = readNames(run, DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO"));
        break;
    case HeaderKey::Collection: {
        // a description shared by several collections takes the first of them
        QSqlQuery l = run.exec(DbId::Trans, QStringLiteral("select DESCRICAO, CODIGO from LINHA order by CODIGO"));
        while (l.next())
            if (!collections.contains(l.value(0).toString()))
                collections.insert(l.value(0).toString(), {l.value(1).toInt(), l.value(0).toString()});
        break;
    }
    case HeaderKey::Seller: {
        // The seller's ATIVADO is kept beside the name because the active-only choice is applied
        // after the sums are read, not in the statement.
        QSqlQuery v = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, ATIVADO from VENDEDOR"));
        while (v.next()) {
            names.insert(v.value(0).toInt(), v.value(1).toString());
            activity.insert(v.value(0).toInt(), v.value(2).toInt());
        }
        break;
    }
    case HeaderKey::Company:
        names = readNames(run, DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES"));
        break;
    }
    // A last chance to stop before the order statements run; the result then has no rows.
    if (run.step())
        return finish(y, run, problems, memo);

    // orders that cannot be placed: named, left out (by company, one without a company code too,
    // rather than counted in a blank row inside every share), whatever state or region is chosen
    QString unplaced = QStringLiteral("c.CODIGOCLIENTE is null");
    if (company)
        unplaced += QStringLiteral(" or c.CODIGOFORNECEDOR is null or c.VALORPEDIDO is null");
    // The brackets keep the "or" together, both after "and" in the problem list and after "not" in
    // the sums. As each part is an "is null" test it is never unknown, so no order is both named
    // as a problem and summed.
    unplaced = u'(' + unplaced + u')';
    {
        QSqlQuery p = run.exec(DbId::Main,
                               QStringLiteral("select c.PEDIDO, c.CODIGOCLIENTE, c.CODIGOFORNECEDOR from CAPPED c%1 and %2"
                                              " order by c.DATAPEDIDO, c.PEDIDO")
                                   .arg(w.sql, unplaced),
                               w.params);
        // The first reason that fits is the one named. The last branch is reached only by company,
        // where both codes are present and the value must be what is empty.
        while (p.next())
            problems << problem(p.value(0), p.value(1).isNull()   ? "SEM CÓDIGO DE CLIENTE"
                                            : p.value(2).isNull() ? "SEM CÓDIGO DE REPRESENTADA"
                                                                  : "SEM VALOR DO PEDIDO");
    }
    // the others summed by month and key, where their customer is of the state and region chosen
    // (a customer not found has neither)
    QString placed = QStringLiteral(" and not ") + unplaced;
    // With IPI and ST taken off, an empty value gives no amount, so the order adds neither pieces
    // nor count.
    if (semIpiSt)
        placed += QStringLiteral(" and c.VALORPEDIDO is not null");
    // A copy, because the statements that use w.sql alone do not contain :Uf or :Reg.
    QVariantMap params = w.params;
    if (!uf.isEmpty()) {
        placed += QStringLiteral(" and k.UF = :Uf");
        params.insert(QStringLiteral(":Uf"), uf);
    }
    if (region != 0) {
        placed += QStringLiteral(" and k.CODIGOREGIAO = :Reg");
        params.insert(QStringLiteral(":Reg"), region);
    }
    // The customer table is joined only when a condition or the key names k. The left join keeps
    // orders whose customer is not found: by region they come out with a null region, while a
    // chosen state or region drops them.
    const QString from = key == HeaderKey::Region || !uf.isEmpty() || region != 0
                             ? QStringLiteral("CAPPED c left join CLIENTE k on k.CODIGO = c.CODIGOCLIENTE")
                             : QStringLiteral("CAPPED c");
    const QString keyColumn = key == HeaderKey::Collection ? QStringLiteral("c.COLECAO")
                              : key == HeaderKey::Seller   ? QStringLiteral("c.CODIGOVENDEDOR")
                              : company                    ? QStringLiteral("c.CODIGOFORNECEDOR")
                                                           : QStringLiteral("k.CODIGOREGIAO");
    const QString month = QStringLiteral("extract(month from c.DATAPEDIDO)");
    // Pieces are summed as they stand, not rounded per order as in the customer gathering: two
    // orders of 2.5 give 5 here and 4 there.
    const QString qty = q.choice(QStringLiteral("PorPedQtd")) == 1 ? QStringLiteral("count(*)")
                                                                   : QStringLiteral("sum(coalesce(c.QTDTOTAL, 0))");
    // Grouping is by position, month and then key. The month carries no year, so a period longer
    // than a year would put both Marches in one column.
    QSqlQuery g = run.exec(DbId::Main,
                           QStringLiteral("select %1, %2, sum(%3), %4 from %5%6%7 group by 1, 2")
                               .arg(month, keyColumn, valueSql(semIpiSt), qty, from, w.sql, placed),
                           params);
    int n = 0;
    while (g.next()) {
        // A break, not a return: the groups added so far still go into the table, and the stopped
        // test below skips the order list.
        if (++n % kStepRows == 0 && run.step())
            break;
        // Left empty, these send the group to one blank row, which gathers regions and collections
        // unknown to their registry and orders without a seller. Dropping them instead would raise
        // the shares of all the other rows.
        QString code, description;
        switch (key) {
        case HeaderKey::Region:
            // the region of a customer not found, or empty, is 0
            if (const int r = g.value(1).toInt(); names.contains(r)) {
                code = QString::number(r);
                description = names.value(r);
            }
            break;
        case HeaderKey::Collection:
            if (const auto it = collections.constFind(g.value(1).toString()); it != collections.cend()) {
                code = QString::number(it->first);
                description = it->second;
            }
            break;
        case HeaderKey::Seller:
        case HeaderKey::Company: {
            // Leaves the switch and not the loop, so the amount still reaches add. A null must be
            // caught before toInt, which would turn it into code 0.
            if (g.value(1).isNull())
                break;
            const int k = g.value(1).toInt();
            // Here the group is skipped outright. A seller with ATIVADO 1 goes, while a code
            // missing from the registry reads as 0 and stays, with an empty description.
            if (key == HeaderKey::Seller && activeOnly && activity.value(k) != 0)
                continue;
            code = QString::number(k);
            description = names.value(k);
            break;
        }
        }
        // Several groups can land in one row and month, as with two unknown collections; add sums
        // them.
        y.add(code, description, g.value(0).toInt(), money(g.value(2)), g.value(3).toDouble());
    }
    if (!run.stopped() && q.ticked(QStringLiteral("Ver"))) {
        // the company's list names the accepted orders with their month and value; the others
        // every order with a customer
        QSqlQuery l = company ? run.exec(DbId::Main,
                                         QStringLiteral("select c.PEDIDO, %1, c.VALORPEDIDO from %2%3%4 order by c.DATAPEDIDO, c.PEDIDO")
                                             .arg(month, from, w.sql, placed),
                                         params)
                              : run.exec(DbId::Main,
                                         QStringLiteral("select c.PEDIDO from CAPPED c%1 and c.CODIGOCLIENTE is not null"
                                                        " order by c.DATAPEDIDO, c.PEDIDO")
                                             .arg(w.sql),
                                         w.params);
        // By company a line reads like 2001;3;100, with the order's full value even when the
        // figures take IPI and ST off.
        while (l.next())
            memo << (company ? QStringLiteral("%1;%2;%3").arg(l.value(0).toString(), l.value(1).toString(), plainMoney(money(l.value(2))))
                             : l.value(0).toString());
    }
    return finish(y, run, problems, memo);
}

// Works in two passes over the same sums. If a class is chosen, the first reads its items for the
// pieces; the second reads the headers for values and counts, and without a class for the pieces
// too. Only then are customers, states and groups looked up and the rows added, so a stop during
// either pass returns no rows instead of half-built ones.
ReportResult gatherByCustomer(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const bool semIpiSt = q.ticked(QStringLiteral("SemIpiSt"));
    const bool byOrders = q.choice(QStringLiteral("PorPedQtd")) == 1;
    const bool groups = q.ticked(QStringLiteral("Agr"));
    const int classe = q.code(QStringLiteral("productClass"));
    const QString uf = q.text(QStringLiteral("Uf"));
    const Where w = headerWhere(q, true, true);
    YearlyFollowUp y;
    QStringList problems, memo;

    // Read even when no state is chosen, since the names and groups are needed for the rows.
    const QHash<int, Customer> customers = readCustomers(run);
    const QHash<int, QString> groupNames =
        groups ? readNames(run, DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI")) : QHash<int, QString>();

    // what the orders of a customer add in a month; pieces are whole numbers (each order's are
    // rounded), so their sums do not depend on the order they are added in
    struct Sums {
        // The value and the count can be below zero between the passes, because an order left out
        // by its class is taken back before the header pass adds it.
        Money value;
        qint64 orders = 0;
        double pieces = 0;
    };
    QHash<std::pair<int, int>, Sums> sums; // by customer and month
    // the pieces of the class per order, rounded after every item; an item without a quantity
    // leaves its order out (its value and count are taken back from the order's sums below)
    if (classe != 0) {
        QVariantMap params = w.params;
        params.insert(QStringLiteral(":Cla"), classe);
        // The tests on customer, quantity and value repeat those of the header statement; an order
        // taken back here must be one counted there, or the sums go wrong. The sort by order
        // brings its items together, and the sort by item fixes the rounding: 1.5 then 1 gives 2
        // and then 3, but 1 then 1.5 gives 1 and then 2.
        QSqlQuery i = run.exec(DbId::Main,
                               QStringLiteral("select i.PEDIDO, i.QTDTOTAL, c.CODIGOCLIENTE, extract(month from c.DATAPEDIDO), %1"
                                              " from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO%2 and i.CLASSE = :Cla"
                                              " and c.CODIGOCLIENTE is not null and c.QTDTOTAL is not null and %3 is not null"
                                              " order by i.PEDIDO, i.ITEM")
                                   .arg(valueSql(semIpiSt), w.sql, valueSql(semIpiSt)),
                               params);
        struct Order {
            qint64 pedido = 0;
            std::pair<int, int> at;
            Money value;
            double pieces = 0;
            bool failed = false;
        };
        std::optional<Order> o;
        // Books the order just finished; before the first order there is nothing to book.
        auto close = [&] {
            if (!o)
                return;
            Sums& s = sums[o->at];
            // With one order in the month and that one failed, the count goes to -1 here and back
            // to 0 in the header pass, and the row is skipped.
            if (o->failed) {
                s.value -= o->value;
                --s.orders;
            } else {
                s.pieces += o->pieces;
            }
        };
        int n = 0;
        while (i.next()) {
            // Nothing has been added to y yet, so this returns an empty table.
            if (++n % kStepRows == 0 && run.step())
                return finish(y, run, problems, memo);
            const qint64 pedido = i.value(0).toLongLong();
            // A new number ends the order before it. The header's value is repeated on each item
            // line and is taken once, here.
            if (!o || o->pedido != pedido) {
                close();
                o = Order{pedido, {i.value(2).toInt(), i.value(3).toInt()}, money(i.value(4))};
            }
            // One empty quantity is enough; later items no longer matter, as close does not read
            // the pieces of a failed order.
            if (i.value(1).isNull())
                o->failed = true;
            // Rounds the running total and not the item: 1 and then 1.5 makes 2.5, which becomes
            // 2.
            o->pieces = roundHalfEven(o->pieces + i.value(1).toDouble());
        }
        // The last order has no follower to close it.
        close();
    }
    if (run.step())
        return finish(y, run, problems, memo);

    {
        // These orders are left out of both passes, so they are named here, whatever state is
        // chosen.
        QSqlQuery p = run.exec(DbId::Main,
                               QStringLiteral("select c.PEDIDO from CAPPED c%1 and c.CODIGOCLIENTE is null order by c.DATAPEDIDO, c.PEDIDO")
                                   .arg(w.sql),
                               w.params);
        while (p.next())
            problems << problem(p.value(0), "SEM CÓDIGO DE CLIENTE");
    }
    // the orders with a value and pieces by customer and month (an order without either adds
    // nothing); without a class, by their pieces too, each order's rounded
    QSqlQuery o = run.exec(DbId::Main,
                           QStringLiteral("select c.CODIGOCLIENTE, extract(month from c.DATAPEDIDO), %1, sum(%2), count(*)"
                                          " from CAPPED c%3 and c.CODIGOCLIENTE is not null and c.QTDTOTAL is not null"
                                          " and %2 is not null group by 1, 2, 3")
                               .arg(classe != 0 ? QStringLiteral("0e0") : QStringLiteral("c.QTDTOTAL"), valueSql(semIpiSt), w.sql),
                           w.params);
    // Without a class the rows are also grouped by quantity, so one row stands for all the orders
    // of a customer's month with the same pieces. With a class the constant 0e0 takes that column,
    // leaving one row per customer and month.
    int n = 0;
    while (o.next()) {
        if (++n % kStepRows == 0 && run.step())
            return finish(y, run, problems, memo);
        // Finds the entry the class pass may have begun, or starts a new one at zero.
        Sums& s = sums[{o.value(0).toInt(), o.value(1).toInt()}];
        const qint64 count = o.value(4).toLongLong();
        s.value += money(o.value(3));
        s.orders += count;
        // Rounding once and multiplying equals rounding each order: two orders of 2.5 give 2 * 2 =
        // 4. With a class the pieces already come from its items, while value and count remain
        // those of whole orders.
        if (classe == 0)
            s.pieces += roundHalfEven(o.value(2).toDouble()) * double(count);
    }
    // A hash has no fixed order, which does no harm: the members of a group all bring the same
    // description, and the amounts add up alike in any order.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        // every order of the customer's month left out by its class
        if (it->orders <= 0)
            continue;
        const int code = it.key().first;
        const auto cit = customers.constFind(code);
        const Customer* c = cit == customers.cend() ? nullptr : &*cit;
        // A customer not found passes when no state is chosen and then gets a row with its code
        // and an empty description.
        if (otherState(uf, c))
            continue;
        KeyKind kind = KeyKind::Own;
        QString key = QString::number(code), description = c ? c->nome : QString();
        // Without a group, or with one missing from GRUCLI, the customer keeps a row of its own.
        if (groups && c && c->group != 0 && groupNames.contains(c->group)) {
            kind = KeyKind::Group;
            // Group 6 prints as 1000005, which may also be a customer's code; the kind keeps the
            // two rows apart. The sum is made in 64 bits so that a large group code cannot
            // overflow.
            key = QString::number(qint64(c->group) + 999999);
            description = groupNames.value(c->group) + QStringLiteral("-(GRUPO)");
        }
        y.add(kind, key, description, it.key().second, it->value, byOrders ? double(it->orders) : it->pieces);
    }
    if (!run.stopped() && q.ticked(QStringLiteral("Ver"))) {
        // every order with a customer, the state test coming after the list
        QSqlQuery l = run.exec(DbId::Main,
                               QStringLiteral("select c.PEDIDO from CAPPED c%1 and c.CODIGOCLIENTE is not null"
                                              " order by c.DATAPEDIDO, c.PEDIDO")
                                   .arg(w.sql),
                               w.params);
        while (l.next())
            memo << l.value(0).toString();
    }
    return finish(y, run, problems, memo);
}

// Reads item by item and adds each to its product's row, with the item's own total as the value.
// The state mark is not asked for here, so an order with BORDERO 3 counts, unlike in the other
// gatherers. No order list is made.
ReportResult gatherByProduct(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const int classe = q.code(QStringLiteral("productClass"));
    const QString uf = q.text(QStringLiteral("Uf"));
    // a collection is followed over every date
    Where w = headerWhere(q, q.filterText(QStringLiteral("collection")).isEmpty(), false);
    YearlyFollowUp y;
    QStringList problems;
    // The registry is needed only to test the state, so it is not read when none is chosen.
    const QHash<int, Customer> customers = uf.isEmpty() ? QHash<int, Customer>() : readCustomers(run);
    QString items = w.sql;
    if (classe != 0) {
        items += QStringLiteral(" and i.CLASSE = :Cla");
        w.params.insert(QStringLiteral(":Cla"), classe);
    }
    QSqlQuery i = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, extract(month from c.DATAPEDIDO), c.CODIGOCLIENTE, i.PRODUTO,"
                                          " i.DESCRICAO, i.PRECOTOTAL, i.QTDTOTAL"
                                          " from CAPPED c join IMPPED i on i.PEDIDO = c.PEDIDO%1 order by c.PEDIDO, i.ITEM")
                               .arg(items),
                           w.params);
    // The rows come sorted by order, so remembering one number is enough to name an undated order
    // once and not once per item. Starting at 0 is fine because the statement takes only orders
    // above 0.
    int n = 0, lastFailed = 0;
    while (i.next()) {
        if (++n % kStepRows == 0 && run.step())
            break;
        if (!uf.isEmpty()) {
            const auto cit = customers.constFind(i.value(2).toInt());
            // Null is tested apart, as toInt would make it customer 0. With no state chosen, items
            // of orders without a customer do count.
            if (i.value(2).isNull() || otherState(uf, cit == customers.cend() ? nullptr : &*cit))
                continue;
        }
        // Happens only when a collection is chosen, because the period test would already have
        // dropped an order without a date.
        if (i.value(1).isNull()) {
            if (lastFailed != i.value(0).toInt())
                problems << problem(i.value(0), "SEM DATA DO PEDIDO");
            lastFailed = i.value(0).toInt();
            continue;
        }
        // The code alone is the key. A product described in different ways stays one row under the
        // text of its lowest order number, shown like DESCR P1 -P1 and cut at 120 characters.
        const QString produto = i.value(3).toString();
        y.add(produto, (i.value(4).toString() + QStringLiteral(" -") + produto).left(120), i.value(1).toInt(),
              money(i.value(5)), i.value(6).toDouble());
    }
    return finish(y, run, problems, {});
}

// Starts from the invoices and looks up their orders afterwards, because the two are in different
// databases. The month is that of the invoice, so an order of 2024 invoiced in January 2025 counts
// in January. The order supplies the company, the pieces and the answer to the filters.
ReportResult gatherByInvoice(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const QString uf = q.text(QStringLiteral("Uf"));
    const int region = q.code(QStringLiteral("region"));
    const int rep = q.code(QStringLiteral("company")), cli = q.code(QStringLiteral("customer")),
              ven = q.code(QStringLiteral("seller"));
    const QString col = q.filterText(QStringLiteral("collection"));
    const bool byOrders = q.choice(QStringLiteral("PorPedQtd")) == 1;
    YearlyFollowUp y;
    QStringList problems, memo;

    // the year's invoices, grouped by order and month unless their list is asked for. Either way an
    // invoice without a value is named and counts nothing, its order's other invoices counting
    // as they stand.
    struct Invoice {
        std::optional<qint64> pedido; // empty: the invoice names no order
        int month = 0;
        Money valor;
        int count = 0;    // invoices with a value
        int unvalued = 0; // invoices without one
        // This and the date are filled only when the list is asked for; a grouped entry stands for
        // several invoices and has neither.
        QString nf;
        QDate date;
    };
    const bool listed = q.ticked(QStringLiteral("Ver"));
    const QVariantMap period{{QStringLiteral(":Ini"), q.from}, {QStringLiteral(":Fin"), q.to}};
    std::vector<Invoice> invoices;
    // One entry per invoice, with either count or unvalued at 1. Entries of this form and grouped
    // ones pass through the same loop below.
    if (listed) {
        QSqlQuery n = run.exec(DbId::Trans,
                               QStringLiteral("select n.PEDIDO, n.NF, n.DATAFATURAMENTO, n.VALOR,"
                                              " extract(month from n.DATAFATURAMENTO) from NFPED n"
                                              " where n.DATAFATURAMENTO between :Ini and :Fin"
                                              " order by n.DATAFATURAMENTO, n.PEDIDO, n.NF"),
                               period);
        while (n.next()) {
            Invoice inv;
            if (!n.value(0).isNull())
                inv.pedido = n.value(0).toLongLong();
            inv.nf = n.value(1).toString();
            inv.date = n.value(2).toDate();
            inv.month = n.value(4).toInt();
            (n.value(3).isNull() ? inv.unvalued : inv.count) = 1;
            inv.valor = money(n.value(3));
            invoices.push_back(std::move(inv));
        }
    } else {
        // The sum and count(n.VALOR) both skip nulls. Two invoices of one order in a month, one of
        // 60 and one without a value, give the value 60, count 1 and unvalued 1.
        QSqlQuery n = run.exec(DbId::Trans,
                               QStringLiteral("select n.PEDIDO, extract(month from n.DATAFATURAMENTO), sum(cast(n.VALOR as numeric(18,4))),"
                                              " count(n.VALOR), count(*) - count(n.VALOR) from NFPED n"
                                              " where n.DATAFATURAMENTO between :Ini and :Fin group by 1, 2 order by 1, 2"),
                               period);
        while (n.next()) {
            Invoice inv;
            if (!n.value(0).isNull())
                inv.pedido = n.value(0).toLongLong();
            inv.month = n.value(1).toInt();
            inv.valor = money(n.value(2));
            inv.count = n.value(3).toInt();
            inv.unvalued = n.value(4).toInt();
            invoices.push_back(std::move(inv));
        }
    }
    // Invoices for orders 2001, 2005 and 2006 give 2001 to 2006, which the header statement takes
    // as two bounds in place of a list of numbers. Orders in between are fetched too and never
    // looked up. It stays empty when no invoice names an order, and no header is read.
    std::optional<std::pair<qint64, qint64>> range; // the orders the invoices name, lowest and highest
    for (const Invoice& inv : invoices)
        if (inv.pedido)
            range = range ? std::pair(std::min(range->first, *inv.pedido), std::max(range->second, *inv.pedido))
                          : std::pair(*inv.pedido, *inv.pedido);

    // what the figures take of the headers of the invoices' range, the filters decided by the
    // engine: whether the order passes them, its company and its pieces (the driver's cost goes
    // with the values it fetches)
    struct Header {
        bool passes = false;
        QVariant rep;
        double qtd = 0;
    };
    QHash<qint64, Header> headers;
    QHash<int, QString> names;
    if (range) {
        // The filters go into a selected flag and not into the where clause. A header that fails
        // them is still fetched, so the loop can tell an order left out by choice from one that
        // does not exist. A comparison with null is unknown, for which iif gives 0.
        QString passes = QStringLiteral("(c.BORDERO <= 2 or c.BORDERO is null)");
        QVariantMap params{{QStringLiteral(":Lo"), range->first}, {QStringLiteral(":Hi"), range->second}};
        const struct {
            int code;
            const char* column;
            const char* param;
        } codes[] = {{rep, "c.CODIGOFORNECEDOR", ":Rep"}, {cli, "c.CODIGOCLIENTE", ":Cli"}, {ven, "c.CODIGOVENDEDOR", ":Ven"},
                     {region, "k.CODIGOREGIAO", ":Reg"}};
        for (const auto& f : codes)
            if (f.code != 0) {
                passes += QStringLiteral(" and %1 = %2").arg(QLatin1String(f.column), QLatin1String(f.param));
                params.insert(QLatin1String(f.param), f.code);
            }
        if (!col.isEmpty()) {
            passes += QStringLiteral(" and c.COLECAO = :Col");
            params.insert(QStringLiteral(":Col"), col);
        }
        // a customer not found has no state and region 0
        if (!uf.isEmpty()) {
            passes += QStringLiteral(" and k.UF = :Uf");
            params.insert(QStringLiteral(":Uf"), uf);
        }
        // These are the only two filters that mention k, so the join must be present exactly when
        // one of them is.
        const bool customer = !uf.isEmpty() || region != 0;
        QSqlQuery h = run.exec(DbId::Main,
                               QStringLiteral("select c.PEDIDO, iif(%1, 1, 0), c.CODIGOFORNECEDOR%2 from CAPPED c%3"
                                              " where c.PEDIDO between :Lo and :Hi")
                                   .arg(passes, byOrders ? QString() : QStringLiteral(", c.QTDTOTAL"),
                                        customer ? QStringLiteral(" left join CLIENTE k on k.CODIGO = c.CODIGOCLIENTE") : QString()),
                               params);
        // Reserves one place for each number in the range, up to 1048576, so that a single stray
        // order number far from the others does not claim a huge table.
        headers.reserve(int(std::min<qint64>(range->second - range->first + 1, qint64(1) << 20)));
        // The fourth column is selected only when pieces are counted, so it must not be read when
        // orders are.
        while (h.next())
            headers.insert(h.value(0).toLongLong(),
                           Header{h.value(1).toInt() == 1, h.value(2), byOrders ? 0.0 : h.value(3).toDouble()});
        names = readNames(run, DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES"));
    }
    // Holds the filters that can silence an invoice whose order is not found. State and region are
    // kept out of it: with either chosen, such an invoice is named.
    const bool headerFilter = rep != 0 || cli != 0 || ven != 0 || !col.isEmpty();
    int n = 0;
    for (const Invoice& inv : invoices) {
        if (++n % kStepRows == 0 && run.step())
            break;
        const QString pedido = inv.pedido ? QString::number(*inv.pedido) : QString();
        // An invoice without an order number takes the same path as one whose number matches no
        // header.
        const auto hit = inv.pedido ? headers.constFind(*inv.pedido) : headers.cend();
        if (hit == headers.cend()) {
            // an invoice of no order: a header filter leaves it out, otherwise it is named
            if (!headerFilter || !uf.isEmpty() || region != 0)
                problems << problem(pedido, "PEDIDO NÃO ENCONTRADO");
            continue;
        }
        const Header& h = *hit;
        // Comes before the checks below, so nothing is reported about orders the user filtered
        // out.
        if (!h.passes)
            continue;
        // One line per invoice, also for a grouped entry that stands for several.
        for (int k = 0; k < inv.unvalued; ++k)
            problems << problem(pedido, "NOTA SEM VALOR");
        // Only invoices without a value: they are named already, and going on would add an empty
        // row or count pieces for them.
        if (inv.count == 0)
            continue;
        // Null is tested before toInt, which would put the amount under company 0.
        if (h.rep.isNull()) {
            problems << problem(pedido, "PEDIDO SEM REPRESENTADA");
            continue;
        }
        // Reached only after all the tests, so the list holds just the invoices that count, as in
        // 2001;3;N1;20/03/2025;60.
        if (listed)
            memo << QStringLiteral("%1;%2;%3;%4;%5")
                        .arg(pedido, QString::number(inv.month), inv.nf, inv.date.toString(QStringLiteral("dd/MM/yyyy")),
                             plainMoney(inv.valor));
        // each invoice counts the order once, or its pieces once
        const int company = h.rep.toInt();
        // An order of 2.5 pieces invoiced once in March and once in June adds 2.5 to both months
        // and 5 to the year. When orders are counted it adds 1 to each.
        y.add(QString::number(company), names.value(company), inv.month, inv.valor,
              double(inv.count) * (byOrders ? 1.0 : h.qtd));
    }
    return finish(y, run, problems, memo);
}

} // namespace reports::yearly
