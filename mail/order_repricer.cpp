#include "mail/order_repricer.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>
#include <QSqlRecord>


namespace Mail {

RepriceResult OrderRepricer::reprice(const RepriceInput& in)
{
    RepriceResult out;
    const bool onTotal = in.options.descontoSobreTotal();
    const bool netStored = in.options.on(CompanyOption::SemIpiST);
    const bool netUnit = in.options.on(CompanyOption::ValLiq);
    OrderRunning run;
    for (const RepriceItemIn& it : in.items) {
        ItemStepInput s;
        s.typedPrice = it.sendPrice;
        s.storedQuantity = it.storedQty;
        s.sizes = QList<Money>(it.sizes.begin(), it.sizes.end());
        s.itemDiscount = it.itemDiscount;
        s.itemChain = it.multiDiscounts;
        s.finalChain = in.finalDiscounts;
        s.invoicedChain = in.invoicedDiscounts;
        s.restChain = in.restDiscounts;
        s.invoicedShare = in.invoicedShare;
        s.ipiRate = it.ipi;
        s.stRate = it.st;
        s.ipiOff = false; // the company's IPIINCIDE plays no part here
        s.exempt = in.customerTaxFree == 1;
        s.finalOnTotal = onTotal;
        s.outlet = it.productStatus == 3;
        s.onStoredQuantity = true;
        s.shareAmountsOnBase = true;
        s.outletAnyRow = true;
        const ItemStepResult r = calculateItemStep(s, run);
        for (int k = 0; k < r.outletMessages; ++k)
            out.messages << QStringLiteral(" Item: ") + it.item + QStringLiteral(" COM DESCONTO INDEVIDO ") + it.product;
        const StoredPrices prices = storedPrices(r, netStored, netUnit);
        RepriceItemOut o;
        o.sizes = it.sizes;
        o.valorDigitado = it.sendPrice;
        o.qty = r.q;
        o.unitPrice = prices.unit;
        o.totalPrice = prices.total;
        o.discountText = r.des;
        out.items << o;
    }
    for (const Money& p : in.finalDiscounts)
        if (!p.isZero())
            out.desMul += OrderArith::shortText(p) + QStringLiteral("% ");
    if (onTotal)
        applyFinalChainToTotal(in.finalDiscounts, run, true);
    out.valorPedido = OrderArith::round4(run.value);
    out.totIpi = OrderArith::round4(run.totIpi);
    out.totSubTri = OrderArith::round4(run.totSubTri);
    out.totDes = run.totDes;
    out.qtdTotal = OrderArith::round4(run.quantity);
    return out;
}

namespace {

Money repriceNum(const QVariant& v) { return v.isNull() ? Money() : Money::fromVariant(v); }

QList<Money> repricePercents(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    QList<Money> out;
    QSqlQuery q = Sql::exec(db, sql, p);
    while (q.next())
        out << repriceNum(q.value(0));
    return out;
}

} // namespace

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
        QVariantMap ins = pc;
        ins.insert(QStringLiteral("Parametro"), QString(CompanyOptions::kLength, u'0'));
        Sql::exec(transfer, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:Codigo, :Parametro)"), ins);
        in.options = CompanyOptions(QString(CompanyOptions::kLength, u'0'));
    }
    in.customerTaxFree = Sql::scalar(db, QStringLiteral("select SITIPI from CLIENTE where CODIGO = :Codigo"),
                                     {{QStringLiteral("Codigo"), customer}}).toInt();
    in.finalDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from PerMulFin where PEDIDO = :Pedido order by SEQ"), po);
    in.invoicedDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from PerMulNF where PEDIDO = :Pedido and TIPO = 1 order by ID"), po);
    in.restDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from PerMulNF where PEDIDO = :Pedido and TIPO = 2 order by ID"), po);

    QString sizeCols;
    for (int k = 1; k <= 15; ++k)
        sizeCols += QStringLiteral(", i.T%1").arg(k);
    QSqlQuery iq = Sql::exec(db, QStringLiteral(
        "select i.PEDIDO, i.FORNECEDOR, i.CLASSE, i.SEQUSUARIO, i.COR, i.SEQ, i.ITEM, i.PRODUTO, i.QTDTOTAL, "
        "i.PERCDES, i.IPIPER, i.SUBTRI%1 from %2 i where i.%3 = :Pedido order by i.ITEM").arg(sizeCols, k.itemTable, k.numberColumn), po);
    QList<QVariantMap> keys;
    QVariantList itemIds;
    while (iq.next()) {
        QVariantMap key;
        for (int k = 0; k < 6; ++k)
            key.insert(QStringLiteral("K%1").arg(k), iq.value(k));
        keys << key;
        itemIds << iq.value(6);
        RepriceItemIn it;
        it.item = iq.value(6).toString();
        it.product = iq.value(7).toString();
        it.storedQty = repriceNum(iq.value(8));
        it.itemDiscount = repriceNum(iq.value(9));
        it.ipi = repriceNum(iq.value(10));
        it.st = repriceNum(iq.value(11));
        for (int k = 0; k < 15; ++k)
            it.sizes[k] = repriceNum(iq.value(12 + k));
        it.productStatus = Sql::scalar(transfer, QStringLiteral(
            "select first 1 ATIVADO from PRODUTO where COD_LINHA = :Linha and COD_DA_FABRICA = :Produto"),
            {{QStringLiteral("Linha"), iq.value(1)}, {QStringLiteral("Produto"), iq.value(7)}}).toInt();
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
    for (int k = 1; k <= 15; ++k)
        sizeSet += QStringLiteral(", T%1 = :T%1").arg(k);
    const QString upd = QStringLiteral(
        "update %2 set QTDTOTAL = :Qtd, PRECOUNITARIO = :Unit, PRECOTOTAL = :Total, DES = :Des, "
        "VALORDIGITADO = :Dig%1 where %3 = :K0 and FORNECEDOR = :K1 and CLASSE = :K2 and SEQUSUARIO = :K3 "
        "and COR = :K4 and SEQ = :K5").arg(sizeSet, k.itemTable, k.numberColumn);
    for (int n = 0; n < r.items.size(); ++n) {
        const RepriceItemOut& o = r.items[n];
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
    Sql::exec(db, QStringLiteral("update %1 set VALORPEDIDO = :Valor, TOTIPI = :Ipi, TOTSUBTRI = :St, TOTDES = :Des, "
                                 "DESMUL = :DesMul, QTDTOTAL = :Qtd where %2 = :Pedido").arg(k.headerTable, k.numberColumn),
              {{QStringLiteral("Valor"), r.valorPedido.toDouble()}, {QStringLiteral("Ipi"), r.totIpi.toDouble()},
               {QStringLiteral("St"), r.totSubTri.toDouble()}, {QStringLiteral("Des"), r.totDes.toDouble()},
               {QStringLiteral("DesMul"), r.desMul}, {QStringLiteral("Qtd"), r.qtdTotal.toDouble()},
               {QStringLiteral("Pedido"), order}});
    return r;
}

} // namespace Mail
