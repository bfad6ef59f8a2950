/*
 * Recalculates an order's lines and totals at the send prices. reprice only translates: it fills
 * the calculator's input, runs it once and copies the answer out line by line. repriceStored
 * surrounds it with the database work, first reading header, company options, discount chains and
 * items, then calling reprice, then updating the item rows and the header. Input items, row keys,
 * item ids and result lines are parallel lists matched by index, so none may be sorted or filtered
 * alone. No transaction is opened or ended here; the caller's decides whether the updates last.
 */
#include "mail/order_repricer.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"
#include "orders/calc/order_calculator.h"

#include <QSqlQuery>
#include <QSqlRecord>


namespace Mail {

RepriceResult OrderRepricer::reprice(const RepriceInput& in)
{
    OrderCalcData data;
    data.variant = OrderCalcVariant::forSending();
    data.perNfPF = in.invoicedShare;
    data.finalChain = in.finalDiscounts;
    data.invoicedChain = in.invoicedDiscounts;
    data.restChain = in.restDiscounts;
    // the company's IPIINCIDE and the window's boxes play no part here
    data.sw.exempt = in.customerTaxFree == 1;
    // These three switches come from the company's option string, so the same order can total
    // differently for two companies.
    data.sw.finalOnTotal = in.options.descontoSobreTotal();
    data.sw.pricesWithoutTaxes = in.options.on(CompanyOption::SemIpiST);
    data.sw.totalWithTaxes = in.options.on(CompanyOption::ValLiq);
    for (const RepriceItemIn& it : in.items) {
        OrderCalcItem c;
        // An ITEM that is not a number becomes 0 here; the lines are matched by index afterwards,
        // not by this value.
        c.item = it.item.toInt();
        c.produto = it.product;
        c.typedPrice = it.sendPrice;
        c.storedQuantity = it.storedQty;
        c.sizes = it.sizes;
        c.itemDiscount = it.itemDiscount;
        c.chain = it.multiDiscounts;
        c.ipiRate = it.ipi;
        c.stRate = it.st;
        // Status 3 is the one value that marks a line as outlet; a product that was not found has
        // status 0 and is treated as an ordinary one.
        c.outlet = it.productStatus == 3;
        data.items << c;
    }
    const OrderCalcResult r = OrderCalculator::calculate(data);
    RepriceResult out;
    // Relies on the calculator returning one line per input item in the same order.
    for (int i = 0; i < in.items.size(); ++i) {
        const OrderCalcLine& line = r.lines.at(i);
        RepriceItemOut o;
        // Sizes and typed price are passed through from the input; quantity, prices and discount
        // text come from the calculation.
        o.sizes = in.items.at(i).sizes;
        o.valorDigitado = in.items.at(i).sendPrice;
        o.qty = line.step.q;
        o.unitPrice = line.prices.unit;
        o.totalPrice = line.prices.total;
        o.discountText = line.step.des;
        out.items << o;
    }
    out.messages = r.outletMessages;
    out.desMul = r.desMul;
    out.valorPedido = r.value;
    out.totIpi = r.totIpi;
    out.totSubTri = r.totSubTri;
    out.totDes = r.totDes;
    out.qtdTotal = r.quantity;
    return out;
}

namespace {

// A null column counts as zero, so a missing percentage or price never stops the repricing.
Money repriceNum(const QVariant& v) { return v.isNull() ? Money() : Money::fromVariant(v); }

// Keeps the order of the query's rows, so the caller's "order by" fixes the order of the discounts
// in the chain.
QList<Money> repricePercents(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    QList<Money> out;
    QSqlQuery q = Sql::exec(db, sql, p);
    while (q.next())
        out << repriceNum(q.value(0));
    return out;
}

} // namespace

// The order, its items and its discounts are read and written through `db`, so the reads see
// whatever the caller's open transaction has already changed. Options, product status and prices
// come through `transfer`.
RepriceResult OrderRepricer::repriceStored(QSqlDatabase db, QSqlDatabase transfer, int order, const QString& sendTable)
{
    const SalesDocumentKind& k = SalesDocumentKind::order();
    const QVariantMap po{{QStringLiteral("Pedido"), order}};
    QSqlQuery h = Sql::exec(db, QStringLiteral("select CODIGOFORNECEDOR, CODIGOCLIENTE, PERNFPF from %1 where %2 = :Pedido")
                                    .arg(k.headerTable, k.numberColumn), po);
    if (!h.next())
        throw DbError(QStringLiteral("Pedido %1 não encontrado.").arg(order));
    const int company = h.value(0).toInt();
    const int customer = h.value(1).toInt();

    RepriceInput in;
    in.invoicedShare = repriceNum(h.value(2));

    const QVariantMap pc{{QStringLiteral("Codigo"), company}};
    QSqlQuery op = Sql::exec(transfer, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :Codigo"), pc);
    if (op.next()) {
        in.options = CompanyOptions(op.value(0).toString());
    } else {
        // A company with no PAREMP row gets one with every option at '0', and the same string is
        // used for this run, so the first send and later ones start from equal options.
        QVariantMap ins = pc;
        ins.insert(QStringLiteral("Parametro"), QString(CompanyOptions::kLength, u'0'));
        Sql::exec(transfer, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:Codigo, :Parametro)"), ins);
        in.options = CompanyOptions(QString(CompanyOptions::kLength, u'0'));
    }
    in.customerTaxFree = Sql::scalar(db, QStringLiteral("select SITIPI from CLIENTE where CODIGO = :Codigo"),
                                     {{QStringLiteral("Codigo"), customer}}).toInt();
    // The final discounts are a single chain, while the invoice discount table holds two, told
    // apart by TIPO: 1 for the invoiced share and 2 for the rest.
    in.finalDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :Pedido order by SEQ").arg(k.finalDiscountTable), po);
    in.invoicedDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :Pedido and TIPO = 1 order by ID").arg(k.invoiceDiscountTable), po);
    in.restDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :Pedido and TIPO = 2 order by ID").arg(k.invoiceDiscountTable), po);

    QString sizeCols;
    // This `k` hides the document kind of the same name inside the loop; the pieces run from ",
    // i.T1" to ", i.T15".
    for (int k = 1; k <= 15; ++k)
        sizeCols += QStringLiteral(", i.T%1").arg(k);
    // The column positions matter below: 0 to 5 are the row key, 6 to 11 the item's own fields and
    // 12 to 26 the sizes T1 to T15.
    QSqlQuery iq = Sql::exec(db, QStringLiteral(
        "select i.PEDIDO, i.FORNECEDOR, i.CLASSE, i.SEQUSUARIO, i.COR, i.SEQ, i.ITEM, i.PRODUTO, i.QTDTOTAL, "
        "i.PERCDES, i.IPIPER, i.SUBTRI%1 from %2 i where i.%3 = :Pedido order by i.ITEM").arg(sizeCols, k.itemTable, k.numberColumn), po);
    QList<QVariantMap> keys;
    QVariantList itemIds;
    while (iq.next()) {
        QVariantMap key;
        // Stored as K0 to K5, the bind names in the update's where clause, so each result goes
        // back to the row it was read from.
        for (int k = 0; k < 6; ++k)
            key.insert(QStringLiteral("K%1").arg(k), iq.value(k));
        keys << key;
        // Kept as the raw variant beside the text in `it.item`, so the discount query below binds
        // ITEM with the type the database returned.
        itemIds << iq.value(6);
        RepriceItemIn it;
        it.item = iq.value(6).toString();
        it.product = iq.value(7).toString();
        it.storedQty = repriceNum(iq.value(8));
        it.itemDiscount = repriceNum(iq.value(9));
        it.ipi = repriceNum(iq.value(10));
        it.st = repriceNum(iq.value(11));
        // The array counts from 0 and the columns from 1: it.sizes[0] is T1 at position 12,
        // it.sizes[14] is T15 at position 26.
        for (int k = 0; k < 15; ++k)
            it.sizes[k] = repriceNum(iq.value(12 + k));
        it.productStatus = Sql::scalar(transfer, QStringLiteral(
            "select first 1 ATIVADO from PRODUTO where COD_LINHA = :Linha and COD_DA_FABRICA = :Produto"),
            {{QStringLiteral("Linha"), iq.value(1)}, {QStringLiteral("Produto"), iq.value(7)}}).toInt();
        // The price is found by line, class, sequence and send table; without a match it becomes
        // 0.
        it.sendPrice = repriceNum(Sql::scalar(transfer, QStringLiteral(
            "select first 1 PRECO from PREPRO where LINHA = :Linha and CLASSE = :Classe and SEQ = :Seq "
            "and REFERENCIA = :Tabela"),
            {{QStringLiteral("Linha"), iq.value(1)}, {QStringLiteral("Classe"), iq.value(2)},
             {QStringLiteral("Seq"), iq.value(3)}, {QStringLiteral("Tabela"), sendTable}}));
        in.items << it;
    }
    for (int n = 0; n < in.items.size(); ++n)
        in.items[n].multiDiscounts = repricePercents(db,
            QStringLiteral("select PERCENTUAL from %1 where %2 = :Pedido and ITEM = :Item order by %2, SEQ").arg(k.discountTable, k.numberColumn),
            {{QStringLiteral("Pedido"), order}, {QStringLiteral("Item"), itemIds[n]}});

    const RepriceResult r = reprice(in);

    QString sizeSet;
    // Both %1 marks take the same number, so k = 3 adds ", T3 = :T3".
    for (int k = 1; k <= 15; ++k)
        sizeSet += QStringLiteral(", T%1 = :T%1").arg(k);
    const QString upd = QStringLiteral(
        "update %2 set QTDTOTAL = :Qtd, PRECOUNITARIO = :Unit, PRECOTOTAL = :Total, DES = :Des, "
        "VALORDIGITADO = :Dig%1 where %3 = :K0 and FORNECEDOR = :K1 and CLASSE = :K2 and SEQUSUARIO = :K3 "
        "and COR = :K4 and SEQ = :K5").arg(sizeSet, k.itemTable, k.numberColumn);
    for (int n = 0; n < r.items.size(); ++n) {
        const RepriceItemOut& o = r.items[n];
        // Starts from the row's saved key, so one map carries both the where values and the new
        // values.
        QVariantMap p = keys[n];
        p.insert(QStringLiteral("Qtd"), o.qty.toDouble());
        p.insert(QStringLiteral("Unit"), o.unitPrice.toDouble());
        p.insert(QStringLiteral("Total"), o.totalPrice.toDouble());
        p.insert(QStringLiteral("Des"), o.discountText);
        p.insert(QStringLiteral("Dig"), o.valorDigitado.toDouble());
        for (int k = 0; k < 15; ++k)
            p.insert(QStringLiteral("T%1").arg(k + 1), o.sizes[k].toDouble());
        Sql::exec(db, upd, p);
    }
    // Written after the items, from the same calculation, so header totals and item rows agree
    // within the transaction.
    Sql::exec(db, QStringLiteral("update %1 set VALORPEDIDO = :Valor, TOTIPI = :Ipi, TOTSUBTRI = :St, TOTDES = :Des, "
                                 "DESMUL = :DesMul, QTDTOTAL = :Qtd where %2 = :Pedido").arg(k.headerTable, k.numberColumn),
              {{QStringLiteral("Valor"), r.valorPedido.toDouble()}, {QStringLiteral("Ipi"), r.totIpi.toDouble()},
               {QStringLiteral("St"), r.totSubTri.toDouble()}, {QStringLiteral("Des"), r.totDes.toDouble()},
               {QStringLiteral("DesMul"), r.desMul}, {QStringLiteral("Qtd"), r.qtdTotal.toDouble()},
               {QStringLiteral("Pedido"), order}});
    return r;
}

} // namespace Mail
