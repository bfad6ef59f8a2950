#include "orders/store/order_items_values.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/option_string.h"

LineContext LineContext::load(TDMTab& dm, int order, int company, const SalesDocumentKind& kind)
{
    LineContext c;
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
    c.exempt = cli.next() && cli.value(0).toInt() == 1;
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
    c.ipiOff = rep.next() && rep.value(0).toString().trimmed() == u"S";
    const CompanyOptions opt = CompanyOptions::read(dm, company);
    c.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    c.totalWithTaxes = opt.totalWithTaxes();
    return c;
}

LineValues CalculateItemValues(const LineInput& in, const LineContext& ctx)
{
    ItemStepInput s;
    s.typedPrice = in.typedPrice;
    s.storedQuantity = in.quantity;
    s.sizes = QList<Money>(in.sizes.begin(), in.sizes.end());
    s.itemDiscount = in.discount;
    s.itemChain = in.chain;
    s.finalChain = ctx.finalChain;
    s.invoicedChain = ctx.invoicedChain;
    s.restChain = ctx.restChain;
    s.invoicedShare = ctx.perNfPF;
    s.ipiRate = in.ipiRate;
    s.stRate = in.stRate;
    s.ipiOff = ctx.ipiOff;
    s.exempt = ctx.exempt;
    s.noIpi = in.si;
    s.noSt = in.sb;
    s.finalOnTotal = in.incItens;
    s.outlet = in.outlet;
    OrderRunning run;
    const ItemStepResult r = calculateItemStep(s, run);
    LineValues v;
    v.q = r.q;
    v.unitNoTax = r.u;
    v.unitWithTax = r.v;
    v.total = r.lineTotal();
    v.stored = storedPrices(r, ctx.pricesWithoutTaxes, ctx.totalWithTaxes);
    v.des = r.des;
    return v;
}
