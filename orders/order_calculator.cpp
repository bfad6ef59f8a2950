/*
 * Calculates an order's item prices, taxes and totals and stores them. OrderCalcStore::load
 * gathers the order into an OrderCalcData, OrderCalculator::calculate works on that in memory
 * without touching the database, and save writes the result back. CalculateOrder and
 * RecalculateImportedOrder both follow this path and differ in where their switches come from and
 * in what they show and write. Result lines match the loaded items by index, so save must get the
 * same data that calculate was given.
 */
#include "orders/order_calculator.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/order_xml_copy.h"
#include "registries/option_string.h"
#include "ui/messages.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

using OrderArith::round4;

// Item 3 with product A10 gives " Item: 3 COM DESCONTO INDEVIDO A10", including the leading space.
QString OrderCalculator::outletMessage(const OrderCalcItem& item)
{
    return QStringLiteral(" Item: ") + QString::number(item.item) + QStringLiteral(" COM DESCONTO INDEVIDO ")
        + item.produto;
}

OrderCalcResult OrderCalculator::calculate(const OrderCalcData& data)
{
    OrderCalcResult out;
    // One running total is shared by the whole loop: each step receives it, and the order totals
    // below are taken from it.
    OrderRunning run;
    for (const OrderCalcItem& it : data.items) {
        ItemStepInput in;
        in.typedPrice = it.typedPrice;
        in.storedQuantity = it.storedQuantity;
        in.sizes = QList<Money>(it.sizes.begin(), it.sizes.end());
        in.itemDiscount = it.itemDiscount;
        in.itemChain = it.chain;
        in.finalChain = data.finalChain;
        in.invoicedChain = data.invoicedChain;
        in.restChain = data.restChain;
        in.invoicedShare = data.perNfPF;
        in.ipiRate = it.ipiRate;
        in.stRate = it.stRate;
        in.ipiOff = data.sw.ipiOff;
        in.exempt = data.sw.exempt;
        in.noIpi = data.sw.noIpi;
        in.noSt = data.sw.noSt;
        in.finalOnTotal = data.sw.finalOnTotal;
        in.outlet = it.outlet;
        OrderCalcLine line;
        line.step = calculateItemStep(in, run);
        line.prices = storedPrices(line.step, data.sw.pricesWithoutTaxes, data.sw.totalWithTaxes);
        // The step reports a number of events, not a yes or no, so an item with 2 adds the same
        // text twice.
        for (int i = 0; i < line.step.outletMessages; ++i)
            out.outletMessages << outletMessage(it);
        out.lines << line;
    }
    // Builds the discount text for the header, whether or not the chain is applied to the total.
    // Zero percentages are left out: a chain of 10, 0 and 5 gives two entries, each followed by a
    // percent sign and a space.
    for (const Money& p : data.finalChain)
        if (!p.isZero())
            out.desMul += OrderArith::shortText(p) + QStringLiteral("% ");
    // Must be read before the final chain is applied, because that step works on the same running
    // totals. Without finalOnTotal, totPed and value come out equal.
    out.totPed = round4(run.value);
    if (data.sw.finalOnTotal)
        applyFinalChainToTotal(data.finalChain, run);
    out.value = round4(run.value);
    out.totIpi = round4(run.totIpi);
    out.totSubTri = round4(run.totSubTri);
    out.totDes = run.totDes;
    out.quantity = round4(run.quantity);
    out.outletCount = run.outletCount;
    return out;
}

namespace {
Money moneyAt(const QSqlQuery& q, const char* column)
{
    return Money::fromVariant(q.value(QString::fromLatin1(column)));
}

// Reads the first column of the remaining rows and keeps the query's order, so the caller's order
// by decides the sequence of the chain.
QList<Money> percentages(QSqlQuery& q)
{
    QList<Money> out;
    while (q.next())
        out << Money::fromVariant(q.value(0));
    return out;
}
}

// sw is a copy: ipiOff and exempt are replaced from the tables here, while the caller's other
// switches pass through unchanged. The queries do not depend on the number of items, since chains
// and outlet products are fetched in bulk and matched in memory.
OrderCalcData OrderCalcStore::load(int pedido, int company, OrderCalcSwitches sw) const
{
    OrderCalcData d;
    d.pedido = pedido;
    d.sw = sw;
    const QVariantMap byOrder{{QStringLiteral("Pedido"), pedido}};
    const QSqlDatabase main = dm_.db(DbId::Main);
    const QSqlDatabase trans = dm_.db(DbId::Trans);

    // 1 company
    QSqlQuery rep = Sql::exec(trans, QStringLiteral("select IPIINCIDE from REPRES where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), company}});
    // No row, or any value other than a capital S after trimming, leaves the switch off.
    d.sw.ipiOff = rep.next() && rep.value(0).toString().trimmed() == u"S";

    // 2 header
    QSqlQuery cap = Sql::exec(main, QStringLiteral("select CODIGOCLIENTE, PERNFPF from CapPed where PEDIDO = :Pedido"),
                              byOrder);
    // Without a header row the customer stays 0 and the lookup below runs with that code; perNfPF
    // keeps its default.
    int customer = 0;
    if (cap.next()) {
        customer = cap.value(0).toInt();
        d.perNfPF = Money::fromVariant(cap.value(1));
    }
    // 3 customer
    QSqlQuery cli = Sql::exec(main, QStringLiteral("select SITIPI from CLIENTE where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), customer}});
    d.sw.exempt = cli.next() && cli.value(0).toInt() == 1;

    // 4 items
    QSqlQuery items = Sql::exec(main,
        QStringLiteral("select FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, VALORDIGITADO, QTDTOTAL, "
                       "PERCDES, IPIPER, SUBTRI, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15 "
                       "from ImpPed where PEDIDO = :Pedido order by ITEM"),
        byOrder);
    QHash<int, int> byItem; // ITEM → first row with it
    while (items.next()) {
        OrderCalcItem it;
        it.fornecedor = items.value(0).toInt();
        it.classe = items.value(1).toInt();
        it.seqUsuario = items.value(2).toInt();
        it.cor = items.value(3).toString();
        it.seq = items.value(4).toInt();
        it.item = items.value(5).toInt();
        it.produto = items.value(6).toString();
        it.typedPrice = moneyAt(items, "VALORDIGITADO");
        it.storedQuantity = moneyAt(items, "QTDTOTAL");
        it.itemDiscount = moneyAt(items, "PERCDES");
        it.ipiRate = moneyAt(items, "IPIPER");
        it.stRate = moneyAt(items, "SUBTRI");
        // T1 to T15 are read by position: twelve columns come before them in the select, so T1 is
        // 12 and T15 is 26. Adding or moving a column ahead of them shifts all the sizes.
        for (int i = 0; i < 15; ++i)
            it.sizes[i] = Money::fromVariant(items.value(12 + i));
        if (!byItem.contains(it.item))
            byItem.insert(it.item, d.items.size());
        d.items << it;
    }

    // 5 item chains, all lines at once
    QSqlQuery chains = Sql::exec(main,
        QStringLiteral("select ITEM, PERCENTUAL from PERMUL where PEDIDO = :Pedido order by ITEM, SEQ"), byOrder);
    // Rows arrive sorted by ITEM and SEQ, so appending keeps each chain in SEQ order. Items that
    // share an ITEM number get the same chain, and an item without rows gets an empty one.
    QHash<int, QList<Money>> chainOf;
    while (chains.next())
        chainOf[chains.value(0).toInt()] << Money::fromVariant(chains.value(1));
    for (OrderCalcItem& it : d.items)
        it.chain = chainOf.value(it.item);

    // 6 final chain
    QSqlQuery fin = Sql::exec(main, QStringLiteral("select PERCENTUAL from PerMulFin where PEDIDO = :Pedido order by SEQ"),
                              byOrder);
    d.finalChain = percentages(fin);

    // 7 invoiced-share chains
    QSqlQuery nf = Sql::exec(main,
        QStringLiteral("select TIPO, PERCENTUAL from PERMULNF where PEDIDO = :Pedido and TIPO in (1, 2) order by TIPO, ID"),
        byOrder);
    // The query lets through TIPO 1 and 2 alone, so the else branch means 2.
    while (nf.next())
        (nf.value(0).toInt() == 1 ? d.invoicedChain : d.restChain) << Money::fromVariant(nf.value(1));

    // 8 outlet products (ATIVADO 3), few whatever the order's size
    QSqlQuery outlet = Sql::exec(trans,
        QStringLiteral("select COD_LINHA, COD_DA_FABRICA from PRODUTO where ATIVADO = 3"));
    // The key is the pair of line code and product code, so an outlet product does not mark an
    // item with the same code under another FORNECEDOR.
    QSet<QPair<int, QString>> outlets;
    while (outlet.next())
        outlets.insert({outlet.value(0).toInt(), outlet.value(1).toString()});
    for (OrderCalcItem& it : d.items)
        it.outlet = outlets.contains({it.fornecedor, it.produto});
    return d;
}

// The item rows and the header totals share one transaction, committed at the end, so a throw on
// an item leaves before the commit. With writeItems false the item rows stay as they are and the
// header is still updated.
void OrderCalcStore::save(const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                          const std::function<void(int written)>& afterItem) const
{
    TxGuard tx(dm_.db(DbId::Main));
    if (writeItems) {
        // Prepared once and bound again for each item; the six key columns in the where clause
        // pick the row.
        QSqlQuery up(tx.db());
        up.prepare(QStringLiteral(
            "update ImpPed set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
            "DES = :Des, T1 = :T1, T2 = :T2, T3 = :T3, T4 = :T4, T5 = :T5, T6 = :T6, T7 = :T7, T8 = :T8, T9 = :T9, "
            "T10 = :T10, T11 = :T11, T12 = :T12, T13 = :T13, T14 = :T14, T15 = :T15 "
            "where PEDIDO = :Pedido and FORNECEDOR = :Fornecedor and CLASSE = :Classe and SEQUSUARIO = :SeqUsuario "
            "and COR = :Cor and SEQ = :Seq"));
        for (int i = 0; i < data.items.size(); ++i) {
            const OrderCalcItem& it = data.items.at(i);
            const OrderCalcLine& line = result.lines.at(i);
            up.bindValue(QStringLiteral(":QtdTotal"), line.step.q.toDouble());
            up.bindValue(QStringLiteral(":PrecoUnitario"), line.prices.unit.toDouble());
            up.bindValue(QStringLiteral(":PrecoTotal"), line.prices.total.toDouble());
            up.bindValue(QStringLiteral(":Des"), line.step.des);
            // Placeholders count from 1 and the array from 0, so sizes[0] goes to :T1. The sizes
            // go back as they were loaded.
            for (int t = 0; t < 15; ++t)
                up.bindValue(QStringLiteral(":T%1").arg(t + 1), it.sizes[t].toDouble());
            up.bindValue(QStringLiteral(":Pedido"), data.pedido);
            up.bindValue(QStringLiteral(":Fornecedor"), it.fornecedor);
            up.bindValue(QStringLiteral(":Classe"), it.classe);
            up.bindValue(QStringLiteral(":SeqUsuario"), it.seqUsuario);
            up.bindValue(QStringLiteral(":Cor"), it.cor);
            up.bindValue(QStringLiteral(":Seq"), it.seq);
            if (!up.exec())
                throw DbError(QStringLiteral("O CÁLCULO DO PEDIDO %1 NÃO FOI GRAVADO").arg(data.pedido), up.lastError());
            // Called before the commit, so the count shows progress and not yet lasting changes.
            if (afterItem)
                afterItem(i + 1);
        }
    }
    Sql::exec(tx.db(),
              QStringLiteral("update CapPed set VALORPEDIDO = :Valor, TOTIPI = :TotIpi, TOTSUBTRI = :TotSubTri, "
                             "TOTDES = :TotDes, DESMUL = :DesMul, QTDTOTAL = :QtdTotal where PEDIDO = :Pedido"),
              {{QStringLiteral("Valor"), result.value.toDouble()},
               {QStringLiteral("TotIpi"), result.totIpi.toDouble()},
               {QStringLiteral("TotSubTri"), result.totSubTri.toDouble()},
               {QStringLiteral("TotDes"), result.totDes.toDouble()},
               {QStringLiteral("DesMul"), result.desMul},
               {QStringLiteral("QtdTotal"), result.quantity.toDouble()},
               {QStringLiteral("Pedido"), data.pedido}});
    tx.commit();
}

namespace {
// Has to run before load, which copies the switches it is given into the data.
void readPricePositions(TDMTab& dm, int company, OrderCalcSwitches& sw)
{
    const CompanyOptions opt = CompanyOptions::read(dm, company);
    sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    sw.totalWithTaxes = opt.totalWithTaxes();
}
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req,
                                     const std::function<void(const OrderCalcResult&)>& backup)
{
    CalculateOrderOutcome out;
    // Returns before any database access, with ran still false and an empty result.
    if (req.agilizar)
        return out;
    out.ran = true;
    OrderCalcSwitches sw;
    sw.noIpi = req.si;
    sw.noSt = req.sb;
    sw.finalOnTotal = req.incItens;
    readPricePositions(dm, req.company, sw);
    OrderCalcStore store(dm);
    const OrderCalcData data = store.load(req.pedido, req.company, sw);
    out.result = OrderCalculator::calculate(data);
    // Outlet messages appear before anything is written, and also in a silent run or one with
    // retItem 9; semMen does not hold them back.
    for (const QString& m : out.result.outletMessages)
        Messages::plain(m);
    if (out.result.outletCount != 0)
        Messages::showMessageForm(QStringLiteral("Encontrado(s) ") + QString::number(out.result.outletCount)
                                  + QStringLiteral(" Produtos que não podem ser aplicdo desconto"));
    if (req.retItem == 9)
        return out;
    // retItem 0 writes item rows and header; any other value that gets here writes the header
    // totals alone.
    store.save(data, out.result, req.retItem == 0);
    // semMen 1 ends quietly, 0 makes the copy and then shows the message, and another value shows
    // the message without a copy. The copy follows save so that it is made from an order whose
    // totals are committed; if it throws, the closing message is not shown.
    if (req.semMen != 1) {
        if (req.semMen == 0) {
            if (backup)
                backup(out.result);
            else
                SaveOrderXmlCopy(dm, req.pedido, req.note);
        }
        Messages::showMessageForm(QStringLiteral("Cálculo efetuado!!"));
    }
    return out;
}

OrderCalcResult RecalculateImportedOrder(TDMTab& dm, int order, int flag, int company)
{
    // The final-discount switch has its own position; 15 keeps the registry's meaning.
    const CompanyOptions opt = CompanyOptions::update(dm, company, [flag](CompanyOptions& o) {
        // Flag 0 turns the switch on and any other flag turns it off. It is stored before save
        // opens its transaction, so it is not part of that transaction.
        o.setDescontoSobreTotal(flag == 0);
    });
    OrderCalcSwitches sw;
    sw.finalOnTotal = flag == 0;
    sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    sw.totalWithTaxes = opt.totalWithTaxes();
    OrderCalcStore store(dm);
    // Left non-const because load sets ipiOff from REPRES, so clearing it has to come afterwards.
    // The exempt switch taken from the customer stays in force.
    OrderCalcData data = store.load(order, company, sw);
    // No company IPI switch and no window boxes here.
    data.sw.ipiOff = false;
    data.sw.noIpi = false;
    data.sw.noSt = false;
    const OrderCalcResult result = OrderCalculator::calculate(data);
    for (const QString& m : result.outletMessages)
        Messages::plain(m);
    // With a flag other than 0 the item rows are left alone and the header totals are still
    // updated.
    store.save(data, result, flag == 0);
    return result;
}
