/*
 * Gathers what the price calculation of an order needs and writes its result back. Loading goes
 * through loadWith, which reads the header first because the customer, and for a stored order the
 * company and its option switches, come from it; items, discount chains and outlet marks follow.
 * Saving updates the item rows if asked and then the header totals. Result lines are paired with
 * the loaded items by position, so the item list must keep its order and length between load and
 * save.
 */
#include "orders/store/order_calc_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "registries/option_string.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {
// Keeps the order of the rows, so the query passed in must sort them as the chain is to be
// applied.
QList<Money> percentages(QSqlQuery& q)
{
    QList<Money> out;
    while (q.next())
        out << Money::fromVariant(q.value(0));
    return out;
}
}

namespace {
// A size the calculation counted as 0 because none was stored is stored as 0; a stored size
// stays as the item entry wrote it.
const QString& sizesAsCounted()
{
    // Built once, on first use: T1 = coalesce(T1, 0) and so on up to T15, joined by commas to fit
    // inside a set list.
    static const QString s = [] {
        QStringList out;
        for (int k = 1; k <= 15; ++k)
            out << QStringLiteral("T%1 = coalesce(T%1, 0)").arg(k);
        return out.join(QStringLiteral(", "));
    }();
    return s;
}
}

// Binds the six values that identify an item row. The prepared statement must use exactly these
// placeholder names, as the update in saveIn does.
void bindCalcItemKey(QSqlQuery& q, int pedido, const OrderCalcItem& it)
{
    q.bindValue(QStringLiteral(":Pedido"), pedido);
    q.bindValue(QStringLiteral(":Fornecedor"), it.fornecedor);
    q.bindValue(QStringLiteral(":Classe"), it.classe);
    q.bindValue(QStringLiteral(":SeqUsuario"), it.seqUsuario);
    q.bindValue(QStringLiteral(":Cor"), it.cor);
    q.bindValue(QStringLiteral(":Seq"), it.seq);
}

// For a caller that already knows the company and switches: nothing is locked, and a missing
// header raises no error but leaves customer 0 and no stored percentage.
OrderCalcData OrderCalcStore::load(int pedido, int company, OrderCalcSwitches sw) const
{
    return loadWith(dm_.db(kind_.headerDatabase), pedido, company, sw, Lock::None, false, nullptr);
}

// A lock flag of true covers both header and items; the overload taking a Lock can also ask for
// less.
OrderCalcData OrderCalcStore::loadStored(QSqlDatabase& db, int pedido, bool lock, int* company) const
{
    return loadStored(db, pedido, lock ? Lock::HeaderAndItems : Lock::None, company);
}

// Company 0 and the empty switches are placeholders: with fromHeader true, loadWith replaces the
// company with the header's and takes the option switches from that company. The caller's
// connection is used so that the locks belong to its transaction.
OrderCalcData OrderCalcStore::loadStored(QSqlDatabase& db, int pedido, Lock lock, int* company) const
{
    return loadWith(db, pedido, 0, {}, lock, true, company);
}

OrderCalcData OrderCalcStore::loadWith(QSqlDatabase main, int pedido, int company, OrderCalcSwitches sw, Lock lock,
                                       bool fromHeader, int* storedCompany) const
{
    OrderCalcData d;
    d.pedido = pedido;
    d.variant = OrderCalcVariant::forKind(kind_);
    const QVariantMap byOrder{{QStringLiteral("Pedido"), pedido}};
    const QSqlDatabase trans = dm_.db(DbId::Trans);
    // Lock::None leaves both suffixes empty, HeaderAndItems fills both, and any other value locks
    // the header row alone. The discount tables are read without a lock in each case.
    const QString locked = lock != Lock::None ? QStringLiteral(" with lock") : QString();
    const QString itemsLocked = lock == Lock::HeaderAndItems ? locked : QString();

    // 1 header, locked first: the rows below follow it
    QSqlQuery cap = Sql::exec(main,
        QStringLiteral("select CODIGOCLIENTE, PERNFPF, CODIGOFORNECEDOR from %1 where PEDIDO = :Pedido").arg(kind_.headerTable) + locked,
        byOrder);
    int customer = 0;
    if (Sql::next(cap)) {
        customer = cap.value(0).toInt();
        d.perNfPF = Money::fromVariant(cap.value(1));
        // Without fromHeader the company passed in stands, even if the header names another.
        if (fromHeader)
            company = cap.value(2).toInt();
    } else if (fromHeader) {
        // deleted by another workstation: priced for nobody, it would write for nobody
        throw DbError(QStringLiteral("%1 %2 NÃO EXISTE - NADA FOI CALCULADO").arg(kind_.noun).arg(pedido));
    }
    cap.finish();
    if (storedCompany)
        *storedCompany = company;
    // Has to come after the header read, which supplies the company whose options are wanted. The
    // switches given by a caller of load are left as they are.
    if (fromHeader) {
        const CompanyOptions opt = CompanyOptions::read(dm_, company);
        sw.noIpi = opt.semIpi();
        sw.noSt = opt.semSubTributaria();
        sw.finalOnTotal = opt.descontoSobreTotal();
        sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
        sw.totalWithTaxes = opt.totalWithTaxes();
    }
    // Copied before steps 2 and 3, which set ipiOff and exempt directly in d.sw; copying later
    // would wipe out what they found.
    d.sw = sw;

    // 2 company (for the kinds its IPI switch applies to)
    if (!d.variant.noCompanyIpiSwitch) {
        QSqlQuery rep = Sql::exec(trans, QStringLiteral("select IPIINCIDE from REPRES where CODIGO = :Codigo"),
                                  {{QStringLiteral("Codigo"), company}});
        // Compared after trimming, and only a capital S turns the switch on; a company that is not
        // found turns it off. Kinds that skip this step keep the value that came in with sw.
        d.sw.ipiOff = rep.next() && rep.value(0).toString().trimmed() == u"S";
    }

    // 3 customer
    QSqlQuery cli = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select SITIPI from CLIENTE where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), customer}});
    // A customer that is not found, including code 0 from a missing header, counts as not exempt.
    d.sw.exempt = cli.next() && cli.value(0).toInt() == 1;

    // 4 items
    QSqlQuery items = Sql::exec(main,
        QStringLiteral("select FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, VALORDIGITADO, QTDTOTAL, "
                       "PERCDES, IPIPER, SUBTRI, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15 "
                       "from %1 where PEDIDO = :Pedido order by ITEM").arg(kind_.itemTable) + itemsLocked,
        byOrder);
    while (Sql::next(items)) {
        OrderCalcItem it;
        it.fornecedor = items.value(0).toInt();
        it.classe = items.value(1).toInt();
        it.seqUsuario = items.value(2).toInt();
        it.cor = items.value(3).toString();
        it.seq = items.value(4).toInt();
        it.item = items.value(5).toInt();
        it.produto = items.value(6).toString();
        it.typedPrice = Money::fromVariant(items.value(7));
        it.storedQuantity = Money::fromVariant(items.value(8));
        it.itemDiscount = Money::fromVariant(items.value(9));
        it.ipiRate = Money::fromVariant(items.value(10));
        it.stRate = Money::fromVariant(items.value(11));
        // The sizes start at column 12 of the select: T1 is column 12 and T15 column 26. A column
        // added before T1 shifts them all.
        for (int i = 0; i < 15; ++i)
            it.sizes[i] = Money::fromVariant(items.value(12 + i));
        d.items << it;
    }
    items.finish();

    // 5 item chains, all lines at once
    QSqlQuery chains = Sql::exec(main,
        QStringLiteral("select ITEM, PERCENTUAL from %1 where PEDIDO = :Pedido order by ITEM, SEQ").arg(kind_.discountTable), byOrder);
    // Grouped by the ITEM number, not by position in the list. If item 2 has rows of 10 and then 5
    // by SEQ, its chain is 10, 5; an item without rows gets an empty chain.
    QHash<int, QList<Money>> chainOf;
    while (chains.next())
        chainOf[chains.value(0).toInt()] << Money::fromVariant(chains.value(1));
    for (OrderCalcItem& it : d.items)
        it.chain = chainOf.value(it.item);

    // 6 final chain
    QSqlQuery fin = Sql::exec(main, QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :Pedido order by SEQ").arg(kind_.finalDiscountTable),
                              byOrder);
    d.finalChain = percentages(fin);

    // 7 invoiced-share chains
    if (kind_.invoicedShare) {
        // The filter lets through TIPO 1 and 2 alone, so whatever is not 1 below belongs to
        // restChain. Sorting by ID within each type fixes the order of the percentages.
        QSqlQuery nf = Sql::exec(main,
            QStringLiteral("select TIPO, PERCENTUAL from %1 where PEDIDO = :Pedido and TIPO in (1, 2) order by TIPO, ID")
                .arg(kind_.invoiceDiscountTable),
            byOrder);
        while (nf.next())
            (nf.value(0).toInt() == 1 ? d.invoicedChain : d.restChain) << Money::fromVariant(nf.value(1));
    }

    // 8 outlet products (ATIVADO 3), few whatever the order's size, for the kinds with the rule;
    // read through IDX_PRODUTO_ATIVADO, not the whole catalogue
    if (d.variant.noOutletRule)
        return d;
    QSqlQuery outlet = Sql::exec(trans,
        QStringLiteral("select COD_LINHA, COD_DA_FABRICA from PRODUTO where ATIVADO = 3"));
    // Keyed by line and factory code together, since the item is matched on both. The code is
    // compared as exact text, so case and blanks count.
    QSet<QPair<int, QString>> outlets;
    while (outlet.next())
        outlets.insert({outlet.value(0).toInt(), outlet.value(1).toString()});
    for (OrderCalcItem& it : d.items)
        it.outlet = outlets.contains({it.fornecedor, it.produto});
    return d;
}

// Item rows and header totals are committed together; an exception on the way skips the commit.
void OrderCalcStore::save(const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                          const std::function<void(int written)>& afterItem) const
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    saveIn(tx.db(), data, result, writeItems, afterItem);
    tx.commit();
}

// Works inside the caller's transaction and does not commit. With writeItems, result.lines needs
// an entry for each item of data; without it the lines are not read and just the header changes.
void OrderCalcStore::saveIn(QSqlDatabase& db, const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                            const std::function<void(int written)>& afterItem) const
{
    if (writeItems) {
        // Prepared once and run again for each item with new values, so every placeholder has to
        // be bound anew in the loop.
        QSqlQuery up(db);
        up.prepare(QStringLiteral(
            "update %1 set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
            "DES = :Des, PERCDES = :PercDes, %2 "
            "where PEDIDO = :Pedido and FORNECEDOR = :Fornecedor and CLASSE = :Classe and SEQUSUARIO = :SeqUsuario "
            "and COR = :Cor and SEQ = :Seq").arg(kind_.itemTable, sizesAsCounted()));
        for (int i = 0; i < data.items.size(); ++i) {
            const OrderCalcItem& it = data.items.at(i);
            const OrderCalcLine& line = result.lines.at(i);
            up.bindValue(QStringLiteral(":QtdTotal"), line.step.q.toDouble());
            up.bindValue(QStringLiteral(":PrecoUnitario"), line.prices.unit.toDouble());
            up.bindValue(QStringLiteral(":PrecoTotal"), line.prices.total.toDouble());
            up.bindValue(QStringLiteral(":Des"), line.step.des);
            up.bindValue(QStringLiteral(":PercDes"), it.itemDiscount.toDouble());
            bindCalcItemKey(up, data.pedido, it);
            // The first refused row ends the save by exception, before the remaining items and the
            // header totals are written.
            if (!up.exec())
                throwDbError(QStringLiteral("O CÁLCULO %1 %2 NÃO FOI GRAVADO").arg(kind_.messageNoun).arg(data.pedido), up.lastError());
            // Receives a running count from 1, so three items report 1, 2, 3. It runs before the
            // commit, when the rows can still be rolled back, and an exception thrown from it ends
            // the save.
            if (afterItem)
                afterItem(i + 1);
        }
    }
    // Runs whether or not items were written. The totals come from result as calculated and are
    // not summed again from the item rows.
    Sql::exec(db,
              QStringLiteral("update %1 set VALORPEDIDO = :Valor, TOTIPI = :TotIpi, TOTSUBTRI = :TotSubTri, "
                             "TOTDES = :TotDes, DESMUL = :DesMul, QTDTOTAL = :QtdTotal where PEDIDO = :Pedido")
                  .arg(kind_.headerTable),
              {{QStringLiteral("Valor"), result.value.toDouble()},
               {QStringLiteral("TotIpi"), result.totIpi.toDouble()},
               {QStringLiteral("TotSubTri"), result.totSubTri.toDouble()},
               {QStringLiteral("TotDes"), result.totDes.toDouble()},
               {QStringLiteral("DesMul"), result.desMul},
               {QStringLiteral("QtdTotal"), result.quantity.toDouble()},
               {QStringLiteral("Pedido"), data.pedido}});
}
