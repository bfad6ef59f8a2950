/*
 * Works out, order by order, the commission a seller can still expect. run() reads the registries,
 * orders, invoices, movements and items from two databases and joins them in memory through
 * hashes; forecast() then does the arithmetic for one order without touching a database. The
 * reading order matters: orders take their rates from the registries already in memory, their
 * numbers bound the invoice and movement queries, and the movements strike out invoices read just
 * before. An order whose forecast is empty or zero stays out of both the rows and the totals.
 */
#include "reports/commissions/commission_forecast.h"

#include "reports/commissions/commission_reads.h"
#include "reports/commissions/column_values.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"

#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <vector>

using PostingNumbers::product;
using PostingNumbers::quotient;

namespace {

// value × company rate / 100 × seller fraction, each step rounded.
std::optional<Money> onCompanyRate(Money value, Money companyRate, Money fraction)
{
    // The agency's commission comes first and the seller's part is taken from it: 1000 at a
    // company rate of 5 gives 5000 / 100 = 50, and a fraction of 0.4 leaves 20.
    const auto agency = quotient(product(value, companyRate), kHundredPercent);
    if (!agency)
        return std::nullopt;
    return product(*agency, fraction);
}

} // namespace

Money CommissionForecast::sellerFraction(const ForecastOrder& o)
{
    // The most specific rate wins, so the order of these tests matters. With a general rate of 30,
    // a company row of 40 and an order rate of 0, the result is 40 / 100 = 0.4. A company row
    // holding 0 still replaces the general rate, while an order rate of 0 counts as not set.
    Money pct = o.sellerGeneralRate;
    if (o.companySellerRate)
        pct = *o.companySellerRate;
    if (!o.perComVen.isZero())
        pct = o.perComVen;
    return PostingNumbers::quotientOrZero(pct, kHundredPercent);
}

std::optional<CommissionForecast::Proportional> CommissionForecast::proportionalOrderTaxes(Money saldo, Money valorPedido,
                                                                                          Money totIpi, Money totSubTri)
{
    // an order without value has no open share
    const auto share = PostingNumbers::productQuotient(saldo, kHundredPercent, valorPedido);
    if (!share)
        return std::nullopt;
    // The share is a percentage and becomes a fraction here. An open balance of 250 on an order of
    // 1000 gives 25, then 0.25, so an IPI of 100 counts 25 and an ST of 40 counts 10.
    const Money f = PostingNumbers::quotientOrZero(*share, kHundredPercent);
    return Proportional{product(totIpi, f), product(totSubTri, f)};
}

// Tries the sources of the commission from the most specific to the most general and stops at the
// first that applies: product rates when no company rate exists, typed invoice commission, the
// whole order when nothing was invoiced, and last the open balance.
std::optional<Money> CommissionForecast::forecast(const ForecastOrder& o)
{
    const Money fraction = sellerFraction(o);
    // run() repeats this choice of rate to decide which orders get their items loaded; the two
    // must agree, or an order would arrive here without the lines it needs.
    const Money companyRate = o.perComRep.isZero() ? o.companyRate : o.perComRep;
    try {
        if (companyRate.isZero()) {
            // without a company rate the products' rates make the agency's commission
            const int comIpi = o.comIpi.value_or(1);
            // The fraction goes into itemCommission(), so it is not applied again to the result. A
            // company with a null COMIPI is treated as having 1.
            const Money c = CommissionArithmetic::itemCommission(o.items, comIpi, fraction).commission;
            if (c.isZero())
                return std::nullopt;
            return c;
        }
        // Typed commission is already an amount of the agency's, so only the seller's fraction is
        // applied: 80 × 0.4 = 32. Being tested before the order's values, it works even when those
        // are null.
        if (!o.totalComNasNF.isZero())
            return product(o.totalComNasNF, fraction);
        // Nothing invoiced yet, so the whole order net of taxes is the base: 1000 - 100 - 40 =
        // 860. A null amount ends the forecast instead of counting as 0.
        if (!o.temNota) {
            if (!o.valorPedido || !o.totIpi || !o.totSubTri)
                return std::nullopt;
            return onCompanyRate(*o.valorPedido - *o.totIpi - *o.totSubTri, companyRate, fraction);
        }
        // Reached only by orders that have an invoice; a null LANCADO counts as 0 and goes on to
        // the open balance.
        if (o.lancado.value_or(0) == 2)
            return std::nullopt;
        if (!o.valorPedido || !o.totIpi || !o.totSubTri || !o.saldoPedido)
            return std::nullopt;
        // The balance includes its part of the taxes, which is removed before the rate: 250 - 25 -
        // 10 = 215, at 5 per cent 10.75, and a fraction of 0.4 leaves 4.30.
        const auto prop = proportionalOrderTaxes(*o.saldoPedido, *o.valorPedido, *o.totIpi, *o.totSubTri);
        if (!prop)
            return std::nullopt;
        return onCompanyRate(*o.saldoPedido - prop->ipi - prop->st, companyRate, fraction);
    } catch (const std::overflow_error&) {
        // An amount too large for Money drops this one order instead of ending the whole run.
        return std::nullopt;
    }
}

CommissionForecastResult CommissionForecast::run(const CommissionForecastRequest& r)
{
    struct Company {
        QString nome;
        Money rate;
        std::optional<int> comIpi;
    };
    const CommissionReads db(dm_, run_);
    QHash<int, Company> companies;
    {
        // A null COMIPI is kept apart from 0, because forecast() gives the missing value a default
        // of its own.
        QSqlQuery q = db.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, PERCENTUALCOMISSAO, COMIPI from REPRES"));
        while (q.next())
            companies.insert(q.value(0).toInt(),
                             {q.value(1).toString(), Money::fromVariant(q.value(2)),
                              q.value(3).isNull() ? std::nullopt : std::optional<int>(q.value(3).toInt())});
    }
    QHash<int, Money> sellerRates;
    {
        QSqlQuery q = db.exec(DbId::Trans, QStringLiteral("select CODIGO, COMISSAO from VENDEDOR"));
        while (q.next())
            sellerRates.insert(q.value(0).toInt(), Money::fromVariant(q.value(1)));
    }

    // The condition and its values are kept in variables because the items query further down uses
    // them again; both queries must therefore name CAPPED as C.
    QString where = QStringLiteral(" where C.DATAPEDIDO between :De and :Ate");
    QVariantMap p{{QStringLiteral(":De"), r.from}, {QStringLiteral(":Ate"), r.to}};
    if (r.company != 0) {
        where += QStringLiteral(" and C.CODIGOFORNECEDOR = :Rep");
        p.insert(QStringLiteral(":Rep"), r.company);
    }
    if (r.customer != 0) {
        where += QStringLiteral(" and C.CODIGOCLIENTE = :Cli");
        p.insert(QStringLiteral(":Cli"), r.customer);
    }
    if (r.seller != 0) {
        where += QStringLiteral(" and C.CODIGOVENDEDOR = :Ven");
        p.insert(QStringLiteral(":Ven"), r.seller);
    }

    struct Listed {
        ForecastOrder order;
        int company = 0;
        std::optional<int> customer;
        QDate data;
    };
    QList<Listed> orders;
    // Order number to position in `orders`. The positions hold because the list is only appended
    // to and never sorted; the final sort is on the output rows.
    QHash<int, int> indexOf;
    int minOrder = 0, maxOrder = -1;
    {
        // The left join keeps orders whose seller has no row for the company. V.CODVEN is selected
        // to tell such an order from one whose row exists with a null PERCOM.
        QSqlQuery q = db.exec(
            DbId::Main,
            QStringLiteral("select C.PEDIDO, C.DATAPEDIDO, C.CODIGOFORNECEDOR, C.CODIGOVENDEDOR, C.VALORPEDIDO, C.TOTIPI,"
                           " C.TOTSUBTRI, C.SALDOPEDIDO, C.PERCOMREP, C.PERCOMVEN, C.LANCADO, C.CODIGOCLIENTE, V.PERCOM,"
                           " V.CODVEN from CAPPED C"
                           " left join VENREPCOM V on V.CODVEN = C.CODIGOVENDEDOR and V.CODREP = C.CODIGOFORNECEDOR") +
                where,
            p);
        while (q.next()) {
            Listed l;
            ForecastOrder& o = l.order;
            o.pedido = q.value(0).toInt();
            l.data = q.value(1).toDate();
            l.company = q.value(2).toInt();
            const int seller = q.value(3).toInt();
            o.valorPedido = optionalMoney(q.value(4));
            o.totIpi = optionalMoney(q.value(5));
            o.totSubTri = optionalMoney(q.value(6));
            o.saldoPedido = optionalMoney(q.value(7));
            o.perComRep = Money::fromVariant(q.value(8));
            o.perComVen = Money::fromVariant(q.value(9));
            if (!q.value(10).isNull())
                o.lancado = q.value(10).toInt();
            if (!q.value(11).isNull())
                l.customer = q.value(11).toInt();
            if (!q.value(13).isNull())
                o.companySellerRate = Money::fromVariant(q.value(12));
            const auto company = companies.constFind(l.company);
            // An unknown company leaves the rate at zero, which sends the order to the products'
            // rates unless it has a rate of its own.
            if (company != companies.cend()) {
                o.companyRate = company->rate;
                o.comIpi = company->comIpi;
            }
            o.sellerGeneralRate = sellerRates.value(seller);
            indexOf.insert(o.pedido, orders.size());
            if (orders.isEmpty() || o.pedido < minOrder)
                minOrder = o.pedido;
            maxOrder = std::max(maxOrder, o.pedido);
            orders << l;
        }
    }
    // Past this point minOrder and maxOrder are numbers of real orders, as the range queries below
    // need.
    if (orders.isEmpty())
        return {};

    // invoices of the period's orders (transfer), read by the range of their numbers; only an
    // invoice with a typed commission needs to know whether a movement booked it
    QHash<QPair<int, QString>, Money> typed;
    {
        QSqlQuery q = db.exec(DbId::Trans,
                                QStringLiteral("select PEDIDO, NF, COMISSAODIGITADA from NFPED where PEDIDO between :Min and :Max"),
                                {{QStringLiteral(":Min"), minOrder}, {QStringLiteral(":Max"), maxOrder}});
        while (q.next()) {
            const int pedido = q.value(0).toInt();
            // The range also brings in orders outside the selection: with orders 10 and 15
            // selected, an invoice of order 12 is read and skipped here.
            const auto at = indexOf.constFind(pedido);
            if (at == indexOf.cend())
                continue;
            // Set for any invoice, even one without typed commission, since its existence alone
            // moves forecast() from the whole order to the open balance.
            orders[*at].order.temNota = true;
            const Money commission = Money::fromVariant(q.value(2));
            if (!commission.isZero())
                typed[{pedido, q.value(1).toString()}] += commission;
        }
    }
    // the movements (main) of the same range of orders drop the invoices they booked
    {
        QSqlQuery q = db.exec(DbId::Main, QStringLiteral("select PEDIDO, NF from COMVEN where PEDIDO between :Min and :Max"),
                              {{QStringLiteral(":Min"), minOrder}, {QStringLiteral(":Max"), maxOrder}});
        // An invoice matches on both order and number. If order 10 has typed 50 on one invoice and
        // 30 on another, and a movement names the second, 50 is left. The loop ends early once
        // nothing is left to strike out.
        while (!typed.isEmpty() && q.next())
            typed.remove({q.value(0).toInt(), q.value(1).toString()});
    }
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        orders[indexOf.value(it.key().first)].order.totalComNasNF += it.value();

    // items of the orders without a company rate, with their products' rates
    QSet<int> byProducts;
    QSet<int> companiesByProducts;
    for (const Listed& l : orders) {
        const Money rate = l.order.perComRep.isZero() ? l.order.companyRate : l.order.perComRep;
        if (rate.isZero()) {
            byProducts.insert(l.order.pedido);
            companiesByProducts.insert(l.company);
        }
    }
    if (!byProducts.isEmpty()) {
        QHash<QPair<int, QString>, std::optional<Money>> products;
        {
            // The sort decides which row counts when a factory code appears more than once in a
            // line; the first one wins even if its rate is null.
            QSqlQuery q = db.exec(DbId::Trans,
                                    QStringLiteral("select COD_LINHA, COD_DA_FABRICA, PERCOM from PRODUTO"
                                                   " order by COD_LINHA, COD_CLASSE, SEQ_USUARIO"));
            while (q.next()) {
                const int line = q.value(0).toInt();
                if (!companiesByProducts.contains(line))
                    continue;
                const QPair<int, QString> key{line, q.value(1).toString()};
                if (!products.contains(key)) // the first such row
                    products.insert(key, optionalMoney(q.value(2)));
            }
        }
        // only the orders of the companies without a rate, and without a rate of their own
        QStringList names;
        // Starts from the orders' values because the same condition is part of this query; the
        // company codes are added as :F0, :F1 and so on.
        QVariantMap ip = p;
        for (int company : std::as_const(companiesByProducts)) {
            names << QStringLiteral(":F%1").arg(names.size());
            ip.insert(names.last(), company);
        }
        QSqlQuery q = db.exec(DbId::Main,
                                QStringLiteral("select I.PEDIDO, I.FORNECEDOR, I.PRODUTO, I.QTDTOTAL, I.PRECOTOTAL, I.VALORDIGITADO,"
                                               " I.IPIPER, I.SUBTRI, I.ITEM from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO") +
                                    where + QStringLiteral(" and coalesce(C.PERCOMREP, 0) = 0 and C.CODIGOFORNECEDOR in (") +
                                    names.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                ip);
        // put in item order here, by order, rather than by the engine over every item
        struct Read {
            int order, item;
            CommissionArithmetic::ItemLine line;
        };
        std::vector<Read> read;
        while (q.next()) {
            const int pedido = q.value(0).toInt();
            // Also protects the lookup below, where indexOf.value() would answer position 0 for an
            // unknown order and give the line to the wrong one.
            if (!byProducts.contains(pedido))
                continue;
            CommissionArithmetic::ItemLine line;
            line.precoTotal = Money::fromVariant(q.value(4));
            line.valorDigitado = Money::fromVariant(q.value(5));
            line.quantity = Money::fromVariant(q.value(3));
            line.ipiPer = optionalMoney(q.value(6));
            line.subTri = optionalMoney(q.value(7));
            // A product that is found with a null rate gets 0; one that is not found leaves
            // productPerCom as ItemLine sets it.
            const auto product = products.constFind({q.value(1).toInt(), q.value(2).toString()});
            if (product != products.cend())
                line.productPerCom = product->value_or(Money());
            read.push_back({indexOf.value(pedido), q.value(8).toInt(), std::move(line)});
        }
        // Sorting by position and then by item lets the next loop simply append, and each order's
        // lines end up in item order.
        std::stable_sort(read.begin(), read.end(),
                         [](const Read& a, const Read& b) { return a.order != b.order ? a.order < b.order : a.item < b.item; });
        for (Read& item : read)
            orders[item.order].order.items << std::move(item.line);
    }

    // the customers' names, read once by the range of their codes; an order whose customer is
    // gone lists without a name
    QHash<int, QString> customerNames;
    {
        // A maximum below the minimum means no customer seen yet. If no order has one, the query
        // runs with 0 to -1 and matches nothing.
        int minCustomer = 0, maxCustomer = -1;
        for (const Listed& l : orders) {
            if (!l.customer)
                continue;
            if (maxCustomer < minCustomer) {
                minCustomer = maxCustomer = *l.customer;
            } else {
                minCustomer = std::min(minCustomer, *l.customer);
                maxCustomer = std::max(maxCustomer, *l.customer);
            }
        }
        QSqlQuery q = db.exec(DbId::Main, QStringLiteral("select CODIGO, NOME from CLIENTE where CODIGO between :Min and :Max"),
                              {{QStringLiteral(":Min"), minCustomer}, {QStringLiteral(":Max"), maxCustomer}});
        while (q.next())
            customerNames.insert(q.value(0).toInt(), q.value(1).toString().left(60));
    }

    CommissionForecastResult out;
    for (const Listed& l : orders) {
        const auto v = forecast(l.order);
        if (!v || v->isZero())
            continue;
        CommissionForecastRow row;
        row.pedido = l.order.pedido;
        if (l.customer)
            row.cliente = customerNames.value(*l.customer);
        row.representada = companies.value(l.company).nome.left(60);
        row.dataPedido = l.data.isValid() ? l.data : QDate(1900, 1, 1);
        // Stays 0 when one of the amounts is null, which can happen to a listed order whose
        // commission came from products or from typed invoices.
        if (l.order.valorPedido && l.order.totIpi && l.order.totSubTri)
            row.valorPedido = *l.order.valorPedido - *l.order.totIpi - *l.order.totSubTri;
        row.valorComissao = *v;
        out.rows << row;
        out.totalValor += row.valorPedido;
        out.totalComissao += row.valorComissao;
    }
    // The orders query asks for no order of its own, so the rows are put in number order here.
    std::sort(out.rows.begin(), out.rows.end(),
              [](const CommissionForecastRow& a, const CommissionForecastRow& b) { return a.pedido < b.pedido; });
    return out;
}
