/*
 * Collects what a line's calculation takes from its company, customer and document, runs the
 * shared order calculation for one typed line, and copies the outcome into the line to be stored.
 * The usual path is LineContext::load, then CalculateItemValues, then storeLineValues. Only load
 * and Company::read touch the databases; the other two work on their arguments alone, so one
 * context can serve several lines.
 */
#include "orders/store/order_items_values.h"
#include "orders/store/order_items_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/option_string.h"

LineContext::Company LineContext::Company::read(TDMTab& dm, int company)
{
    return read(dm, company, CompanyOptions::read(dm, company));
}

// The tax switch is on only for a stored "S", blanks around it ignored; a company without a REPRES
// row, or with an empty value, leaves it off.
LineContext::Company LineContext::Company::read(TDMTab& dm, int company, const CompanyOptions& options)
{
    Company c;
    QSqlQuery rep = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select IPIINCIDE from REPRES where CODIGO = :C"),
                              {{QStringLiteral("C"), company}});
    c.ipiOff = rep.next() && rep.value(0).toString().trimmed() == u"S";
    c.pricesWithoutTaxes = options.pricesWithoutTaxes();
    c.totalWithTaxes = options.totalWithTaxes();
    return c;
}

LineContext LineContext::load(TDMTab& dm, int order, int company, const SalesDocumentKind& kind)
{
    return load(dm, order, Company::read(dm, company), kind);
}

// A document without a header raises no error: perNfPF keeps its default and the customer counts
// as 0. Company switches are copied in at the end, unchanged from what the caller gave.
LineContext LineContext::load(TDMTab& dm, int order, const Company& company, const SalesDocumentKind& kind)
{
    LineContext c;
    c.variant = OrderCalcVariant::forKind(kind);
    const QSqlDatabase main = dm.db(kind.headerDatabase);
    const QVariantMap byOrder{{QStringLiteral("P"), order}};
    // the customer's IPI exemption with the header when both live in one database
    const bool joined = kind.headerDatabase == DbId::Main;
    // The left join keeps the header row when its customer is not in CLIENTE; SITIPI is then null
    // and the customer counts as not exempt.
    QSqlQuery cap = Sql::exec(main,
        QStringLiteral("select H.CODIGOCLIENTE, H.PERNFPF") + (joined ? QStringLiteral(", C.SITIPI") : QString())
            + QStringLiteral(" from ") + kind.headerTable + QStringLiteral(" H")
            + (joined ? QStringLiteral(" left join CLIENTE C on C.CODIGO = H.CODIGOCLIENTE") : QString())
            + QStringLiteral(" where H.") + kind.numberColumn + QStringLiteral(" = :P"),
        byOrder);
    int customer = 0;
    bool found = false;
    if (cap.next()) {
        found = true;
        customer = cap.value(0).toInt();
        c.perNfPF = Money::fromVariant(cap.value(1));
        if (joined)
            c.sw.exempt = !cap.value(2).isNull() && cap.value(2).toInt() == 1;
    }
    if (!joined || !found) {
        // no header: the customer 0 as the separate read found it
        QSqlQuery cli = Sql::exec(dm.db(DbId::Main), QStringLiteral("select SITIPI from CLIENTE where CODIGO = :C"),
                                  {{QStringLiteral("C"), customer}});
        c.sw.exempt = cli.next() && cli.value(0).toInt() == 1;
    }
    // the final chain (TIPO 0) and, where the document has them, the invoiced and remaining
    // chains, in one statement
    QString finals = QStringLiteral("select 0, SEQ, PERCENTUAL from ") + kind.finalDiscountTable
        + QStringLiteral(" where PEDIDO = :P");
    // The literal 0 in the first select and TIPO 1 or 2 in the second tell the chains apart once
    // the rows are merged.
    if (kind.invoicedShare)
        finals += QStringLiteral(" union all select TIPO, ID, PERCENTUAL from ") + kind.invoiceDiscountTable
            + QStringLiteral(" where PEDIDO = :P and TIPO in (1, 2)");
    // Ordering by positions 1 and 2 sorts by chain and then by SEQ or ID, so each chain fills in
    // its own sequence: rows (0,1,10), (0,2,5), (1,1,3) give a final chain of 10, 5 and an
    // invoiced chain of 3.
    QSqlQuery fin = Sql::exec(main, finals + QStringLiteral(" order by 1, 2"), byOrder);
    while (fin.next()) {
        const int tipo = fin.value(0).toInt();
        (tipo == 0 ? c.finalChain : tipo == 1 ? c.invoicedChain : c.restChain) << Money::fromVariant(fin.value(2));
    }
    c.sw.ipiOff = company.ipiOff;
    c.sw.pricesWithoutTaxes = company.pricesWithoutTaxes;
    c.sw.totalWithTaxes = company.totalWithTaxes;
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
    // A copy of the document part, so the three boxes that come with this line do not leak into
    // the context the next line uses.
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

// QTDTOTAL takes the quantity typed, not the v.q the calculation worked with. Fields not assigned
// here, such as the key, the sizes and the texts, keep what the caller put in them.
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
