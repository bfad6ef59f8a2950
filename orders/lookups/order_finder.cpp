/*
 * Finds orders by period, key or invoice number and recalculates their stored balances. Order
 * headers are read from the main database, invoice rows and company names from the transfer
 * database, so the two sides are joined in memory by order number. The three searches drop the
 * cached company names first and then fill them again on demand through companyName. The period
 * list and the balance run read their data in bulk before passing the order numbers to `walk`,
 * which lets the caller's step cut the run short.
 */
#include "orders/lookups/order_finder.h"
#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The order with its customer's name, in one read of the main database.
const QString kOrderColumns = QStringLiteral(
    "select c.PEDIDO, c.CANCELADO, c.DATAPEDIDO, c.VALORPEDIDO, c.CODIGOFORNECEDOR, c.CONDICAOPAGAMENTO, "
    "c.DATAENTREGA, c.DESMUL, c.ORDCOM, c.PEDSEQREP, l.NOME "
    "from %1 c left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE").arg(SalesDocumentKind::order().headerTable);

// The orders' invoice rows, in the transfer database.
const QString& invoiceRows() { return SalesDocumentKind::order().invoiceTable; }

// Reads by position, so the indexes must follow the column order of kOrderColumns; a column
// inserted in the middle shifts the ones after it.
FoundOrder orderFromRow(const QSqlQuery& q)
{
    FoundOrder o;
    o.pedido = q.value(0).toInt();
    // CANCELADO 4 and above marks the order "C"; 3, and NULL read as 0, give a blank.
    o.sel = q.value(1).toInt() > 3 ? QStringLiteral("C") : QStringLiteral(" ");
    o.dataPedido = q.value(2).toDate();
    o.valorPedido = Money::fromVariant(q.value(3));
    o.codigoFornecedor = q.value(4).toInt();
    o.condicaoPagamento = q.value(5).toString();
    o.dataEntrega = q.value(6).toString();
    o.desMul = q.value(7).toString();
    o.ordCom = q.value(8).toString();
    // A NULL stays empty text, so it can be told from a stored 0, which shows as "0".
    o.pedRep = q.value(9).isNull() ? QString() : QString::number(q.value(9).toInt());
    o.cliente = q.value(10).toString();
    return o;
}

QString dateText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs the list in order; `stop` true for an order makes the last one the next (the run still
// takes it, then ends).
template <class F>
void walk(const QList<int>& orders, const OrderFinder::Step& step, F take)
{
    const qsizetype n = orders.size();
    for (qsizetype i = 0; i < n; ++i) {
        const bool stop = step && step(orders.at(i));
        // A false from `take` ends the run at once, without the jump to the last order that a stop
        // makes.
        if (!take(i))
            return;
        // With 10 orders and a stop at index 2, `i` becomes 8 and the loop's increment makes it 9,
        // the last one. From index 8 on no jump is needed, as the next order is the last or the
        // run is over.
        if (stop && i < n - 2)
            i = n - 2;
    }
}

} // namespace

QString OrderFinder::companyName(int code)
{
    if (!companiesRead_) {
        companies_.clear();
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, NOME from REPRES"));
        while (q.next())
            companies_.insert(q.value(0).toInt(), q.value(1).toString());
        // Set only after the whole table is read, so a read that throws is repeated on the next
        // call. A code without a company gives empty text.
        companiesRead_ = true;
    }
    return companies_.value(code);
}

QList<FoundOrder> OrderFinder::listOfPeriod(const Period& p, const Step& step)
{
    companiesRead_ = false; // names as they are now
    QString sql = kOrderColumns + QStringLiteral(" where c.DATAPEDIDO between :Ini and :Fin");
    QVariantMap params{{QStringLiteral("Ini"), p.from}, {QStringLiteral("Fin"), p.to}};
    // Code 0 means no restriction. A customer 12 adds " and c.CODIGOCLIENTE = :Cli" and binds 12;
    // only the fixed column and parameter names enter the SQL text.
    const auto narrow = [&](int code, const char* column, const char* param) {
        if (code == 0)
            return;
        sql += QStringLiteral(" and c.%1 = :%2").arg(QLatin1String(column), QLatin1String(param));
        params.insert(QLatin1String(param), code);
    };
    narrow(p.customer, "CODIGOCLIENTE", "Cli");
    narrow(p.company, "CODIGOFORNECEDOR", "Rep");
    narrow(p.seller, "CODIGOVENDEDOR", "Ven");
    // The invoice read below takes its range from the first and last row, so this ascending order
    // must stay.
    sql += QStringLiteral(" order by c.PEDIDO");

    QList<FoundOrder> all;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main), sql, params);
        while (q.next())
            all.append(orderFromRow(q));
    }
    if (all.isEmpty())
        return {};

    // the first invoice of each listed order, from one read of the invoice rows of their range
    QHash<int, QString> firstInvoice;
    {
        // The range also covers orders the filters left out: for listed orders 10, 15 and 40 it
        // returns the invoices of 12 too, and the set drops them.
        QSet<int> listed;
        for (const FoundOrder& o : all)
            listed.insert(o.pedido);
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                                QStringLiteral("select PEDIDO, NF from %1 where PEDIDO between :Min and :Max order by PEDIDO, NF, REP").arg(invoiceRows()),
                                {{QStringLiteral("Min"), all.first().pedido}, {QStringLiteral("Max"), all.last().pedido}});
        while (q.next()) {
            const int pedido = q.value(0).toInt();
            // Rows come sorted by NF within an order, so the first one met is kept and the later
            // ones are ignored.
            if (listed.contains(pedido) && !firstInvoice.contains(pedido))
                firstInvoice.insert(pedido, q.value(1).toString());
        }
    }

    QList<int> numbers;
    numbers.reserve(all.size());
    for (const FoundOrder& o : all)
        numbers.append(o.pedido);
    QList<FoundOrder> out;
    // `numbers` runs parallel to `all`, so the index serves both. The id counts the rows taken and
    // stays consecutive when a stop skips orders.
    walk(numbers, step, [&](qsizetype i) {
        FoundOrder o = all.at(i);
        o.nf = firstInvoice.value(o.pedido, notInvoiced());
        o.representada = companyName(o.codigoFornecedor);
        o.id = int(out.size()) + 1;
        out.append(std::move(o));
        return true;
    });
    return out;
}

// Takes only the matching order with the lowest number, even when the condition fits several, and
// returns one row for each of its invoices, or a single row marked notInvoiced(). `where` becomes
// part of the SQL text, while the values go in as parameters.
QList<FoundOrder> OrderFinder::rowsOfOrder(const QString& where, const QVariantMap& params, bool* found)
{
    *found = false;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), kOrderColumns + QStringLiteral(" where ") + where + QStringLiteral(" order by c.PEDIDO"),
                            params);
    if (!q.next())
        return {};
    *found = true;
    FoundOrder order = orderFromRow(q);
    order.representada = companyName(order.codigoFornecedor);
    order.desMul.clear();
    // In these rows dataEntrega carries the invoicing date, so the header's delivery date is
    // cleared and does not show on an order without invoices.
    order.dataEntrega.clear();
    QList<FoundOrder> out;
    QSqlQuery nf = Sql::exec(dm_.db(DbId::Trans),
                             QStringLiteral("select NF, DATAFATURAMENTO from %1 where PEDIDO = :Pedido order by NF, REP").arg(invoiceRows()),
                             {{QStringLiteral("Pedido"), order.pedido}});
    while (nf.next()) {
        FoundOrder o = order;
        o.nf = nf.value(0).toString();
        o.dataEntrega = dateText(nf.value(1));
        o.id = int(out.size()) + 1;
        out.append(std::move(o));
    }
    if (out.isEmpty()) {
        order.nf = notInvoiced();
        order.id = 1;
        out.append(order);
    }
    return out;
}

OrderFinder::KeyResult OrderFinder::findByKey(Key key, const QString& text)
{
    companiesRead_ = false;
    KeyResult r;
    QString where;
    QVariant value;
    switch (key) {
    case Key::Order:
    case Key::Block: {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        // Text such as "12a" is reported as a bad number before any database read, which keeps it
        // apart from a valid number that finds nothing and returns empty rows.
        if (!ok) {
            r.badNumber = true;
            return r;
        }
        where = key == Key::Order ? QStringLiteral("c.PEDIDO = :Key") : QStringLiteral("c.PEDSEQREP = :Key");
        value = n;
        break;
    }
    case Key::PurchaseContains:
        where = QStringLiteral("c.ORDCOM like ") + Sql::likePattern(QStringLiteral("Key"));
        // The wildcards on both sides match the text anywhere: "45" finds "A4512".
        value = u'%' + text + u'%';
        break;
    case Key::PurchaseExact:
        where = QStringLiteral("c.ORDCOM = :Key");
        value = text;
        break;
    }
    bool found = false;
    r.rows = rowsOfOrder(where, {{QStringLiteral("Key"), value}}, &found);
    return r;
}

// One invoice number can stand under several orders or REP values, so each invoice row gives a
// result row, and an order may appear twice. All are collected from the transfer database first,
// then each order is read from the main one.
OrderFinder::InvoiceResult OrderFinder::findByInvoice(const QString& nf)
{
    companiesRead_ = false;
    InvoiceResult r;
    QList<std::pair<int, QVariant>> invoices;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                                QStringLiteral("select PEDIDO, DATAFATURAMENTO from %1 where NF = :Nf order by PEDIDO, REP").arg(invoiceRows()),
                                {{QStringLiteral("Nf"), nf}});
        while (q.next())
            invoices.append({q.value(0).toInt(), q.value(1)});
    }
    for (const auto& [pedido, invoiced] : invoices) {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main), kOrderColumns + QStringLiteral(" where c.PEDIDO = :Pedido"),
                                {{QStringLiteral("Pedido"), pedido}});
        if (!q.next()) {
            // The first invoice whose order is gone ends the search; the rows built before it are
            // returned along with its number.
            r.missingOrder = pedido;
            return r;
        }
        FoundOrder o = orderFromRow(q);
        o.representada = companyName(o.codigoFornecedor);
        o.nf = nf;
        o.dataEntrega = dateText(invoiced);
        o.desMul.clear();
        o.id = int(r.rows.size()) + 1;
        r.rows.append(std::move(o));
    }
    return r;
}

Money OrderFinder::commission(Money orderValue, Money percent)
{
    return OrderArith::round4(OrderArith::percentOf(percent, orderValue));
}

// Sets the delivered value to the sum of an order's invoices, the balance to what is left of the
// order value, and the commission from the whole order value. Each order is committed by itself,
// so a failure leaves the earlier ones updated and names the order it stopped at. Errors in the
// bulk reads before the run are not caught here and reach the caller.
OrderFinder::Rebuild OrderFinder::rebuildBalances(const QList<int>& orders, const Step& step)
{
    Rebuild r;
    if (orders.isEmpty())
        return r;
    // minmax_element gives iterators that may be dereferenced only because the empty list has
    // already returned.
    const auto [lo, hi] = std::minmax_element(orders.cbegin(), orders.cend());
    const QVariantMap range{{QStringLiteral("Min"), *lo}, {QStringLiteral("Max"), *hi}};
    const QSet<int> listed(orders.cbegin(), orders.cend());

    // the invoices and the orders' figures of the whole range, read once
    QHash<int, Money> invoiced;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select PEDIDO, VALOR from %1 where PEDIDO between :Min and :Max").arg(invoiceRows()), range);
        while (q.next()) {
            const int pedido = q.value(0).toInt();
            // Invoices of 300 and 450 on one order add up to 750 here.
            if (listed.contains(pedido))
                invoiced[pedido] += Money::fromVariant(q.value(1));
        }
    }
    struct Figures {
        Money value, percent;
    };
    QHash<int, Figures> figures;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                                QStringLiteral("select PEDIDO, VALORPEDIDO, PERCOMREP from %1 where PEDIDO between :Min and :Max").arg(SalesDocumentKind::order().headerTable), range);
        while (q.next()) {
            const int pedido = q.value(0).toInt();
            if (listed.contains(pedido))
                figures.insert(pedido, {Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2))});
        }
    }

    walk(orders, step, [&](qsizetype i) {
        const int pedido = orders.at(i);
        const Money sum = invoiced.value(pedido);
        const auto f = figures.constFind(pedido);
        // An order with no invoices, with a sum of zero or without a header row keeps its stored
        // figures and is not counted.
        if (sum.isZero() || f == figures.cend())
            return true;
        try {
            TxGuard tx(dm_.db(DbId::Main));
            // An order of 1000 with 750 invoiced gets a balance of 250; with 1100 invoiced the
            // balance is held at 0, while VALORENTREGUE still takes the full 1100.
            Sql::exec(tx.db(), QStringLiteral("update %1 set VALORENTREGUE = :E, SALDOPEDIDO = :S, VALORCOMISSAO = :C where PEDIDO = :P").arg(SalesDocumentKind::order().headerTable),
                      {{QStringLiteral("E"), sum.toVariant()},
                       {QStringLiteral("S"), std::max(Money(), f->value - sum).toVariant()},
                       {QStringLiteral("C"), commission(f->value, f->percent).toVariant()},
                       {QStringLiteral("P"), pedido}});
            tx.commit();
        } catch (const DbError& e) {
            r.stoppedAt = pedido;
            r.error = e.logged();
            // Ends the run at once: unlike a stop from `step`, a failure does not go on to the
            // last order.
            return false;
        } catch (const OrderArith::Overflow&) {
            r.stoppedAt = pedido;
            r.error = OrderArith::Overflow::message();
            return false;
        }
        // Reached only after the commit, so the count holds completed updates alone.
        ++r.updated;
        return true;
    });
    return r;
}
