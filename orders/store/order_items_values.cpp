#include "orders/store/order_items_values.h"
#include "orders/store/order_items_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/option_string.h"

LineContext LineContext::load(TDMTab& dm, int order, int company, const SalesDocumentKind& kind)
{
    LineContext c;
    c.variant = OrderCalcVariant::forKind(kind);
    const QSqlDatabase main = dm.db(kind.headerDatabase);
    const QVariantMap byOrder{{QStringLiteral("P"), order}};
    QSqlQuery cap = Sql::exec(main,
        QStringLiteral("select CODIGOCLIENTE, PERNFPF from ") + kind.headerTable + QStringLiteral(" where ")
            + kind.numberColumn + QStringLiteral(" = :P"),
        byOrder);
    int customer = 0;
    if (cap.next()) {
        customer = cap.value(0).toInt();
        c.perNfPF = Money::fromVariant(cap.value(1));
    }
    QSqlQuery cli = Sql::exec(dm.db(DbId::Main), QStringLiteral("select SITIPI from CLIENTE where CODIGO = :C"),
                              {{QStringLiteral("C"), customer}});
    c.sw.exempt = cli.next() && cli.value(0).toInt() == 1;
    QSqlQuery fin = Sql::exec(main,
        QStringLiteral("select PERCENTUAL from ") + kind.finalDiscountTable + QStringLiteral(" where PEDIDO = :P order by SEQ"),
        byOrder);
    while (fin.next())
        c.finalChain << Money::fromVariant(fin.value(0));
    if (kind.invoicedShare) {
        QSqlQuery nf = Sql::exec(main,
            QStringLiteral("select TIPO, PERCENTUAL from %1 where PEDIDO = :P and TIPO in (1, 2) order by TIPO, ID").arg(kind.invoiceDiscountTable),
            byOrder);
        while (nf.next())
            (nf.value(0).toInt() == 1 ? c.invoicedChain : c.restChain) << Money::fromVariant(nf.value(1));
    }
    QSqlQuery rep = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select IPIINCIDE from REPRES where CODIGO = :C"),
                              {{QStringLiteral("C"), company}});
    c.sw.ipiOff = rep.next() && rep.value(0).toString().trimmed() == u"S";
    const CompanyOptions opt = CompanyOptions::read(dm, company);
    c.sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    c.sw.totalWithTaxes = opt.totalWithTaxes();
    return c;
}

LineValues CalculateItemValues(const LineInput& in, const LineContext& ctx)
{
    OrderCalcItem it;
    it.typedPrice = in.typedPrice;
    it.storedQuantity = in.quantity;
    it.sizes = in.sizes;
    it.itemDiscount = in.discount;
    it.ipiRate = in.ipiRate;
    it.stRate = in.stRate;
    it.chain = in.chain;
    it.outlet = in.outlet;
    OrderCalcDocument doc = ctx;
    doc.sw.noIpi = in.si;
    doc.sw.noSt = in.sb;
    doc.sw.finalOnTotal = in.incItens;
    const OrderCalcLine line = calculateOrderLine(it, doc);
    LineValues v;
    v.q = line.step.q;
    v.unitNoTax = line.step.u;
    v.unitWithTax = line.step.v;
    v.total = line.total;
    v.stored = line.prices;
    v.des = line.step.des;
    return v;
}

void storeLineValues(OrderLine& line, const LineInput& in, const LineValues& v)
{
    line.qtdTotal = in.quantity;
    line.precoUnitario = v.stored.unit;
    line.precoTotal = v.stored.total;
    line.percDes = in.discount;
    line.ipiPer = in.ipiRate;
    line.valorDigitado = in.typedPrice;
    line.des = v.des;
    line.subTri = in.stRate;
    line.valLiqComImp = v.unitWithTax;
}
