#include "reports/orders/order_situation_detail_116_gathering.h"
#include "reports/exact_sums.h"

#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"

#include <QSet>
#include <QSqlQuery>

namespace reports {
namespace situationDetail {
namespace {

struct Order {
    int pedido = 0, rep = 0;
    QDate data;
    QString cliente;
    Money qtd, valor;
};

ReportResult gather116(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    const QString col = q.filterText(QStringLiteral("collection"));
    const int cla = q.code(QStringLiteral("productClass"));
    const bool productFilter = !col.isEmpty() || cla != 0;

    // the products that pass the collection and class filters, by company and factory code
    QSet<QPair<int, QString>> products;
    if (productFilter) {
        QStringList where;
        QVariantMap params;
        if (!col.isEmpty()) {
            where << QStringLiteral("LINHA = :Col");
            params.insert(QStringLiteral(":Col"), col);
        }
        if (cla != 0) {
            where << QStringLiteral("COD_CLASSE = :Cla");
            params.insert(QStringLiteral(":Cla"), cla);
        }
        QSqlQuery p = run.exec(DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA from PRODUTO where ")
                                                + where.join(QStringLiteral(" and ")),
                               params);
        while (p.next())
            products.insert({p.value(0).toInt(), p.value(1).toString()});
    }

    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::filters(q, c, false);
    orderReports::notCancelled(c);
    c.where << QStringLiteral("coalesce(c.BORDERO, 0) <> 3");
    if (const int reg = q.code(QStringLiteral("region")); reg != 0) {
        c.where << QStringLiteral("coalesce(cl.CODIGOREGIAO, 0) = :Reg");
        c.params.insert(QStringLiteral(":Reg"), reg);
    }
    const QString from = QStringLiteral(" from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ") + c.sql();
    QHash<int, Order> orders;
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, c.CODIGOFORNECEDOR, c.DATAPEDIDO, %1")
                                   .arg(q.ticked(QStringLiteral("PorFanCli")) ? QStringLiteral("cl.NOMEFAN") : QStringLiteral("cl.NOME"))
                               + from,
                           c.params);
    while (h.next())
        orders.insert(h.value(0).toInt(), {h.value(0).toInt(), h.value(1).toInt(), h.value(2).toDate(),
                                           orderReports::text(h.value(3), 80), {}, {}});
    // the items summed by order (and product, where the products decide)
    QSqlQuery i = run.exec(DbId::Main,
                           QStringLiteral("select x.PEDIDO, %1, %2, %3 from IMPPED x"
                                          " join CAPPED c on c.PEDIDO = x.PEDIDO left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ")
                                   .arg(productFilter ? QStringLiteral("x.PRODUTO") : QStringLiteral("''"),
                                        exactSum(QStringLiteral("x.QTDTOTAL")), exactSum(QStringLiteral("x.PRECOTOTAL")))
                               + c.sql() + (productFilter ? QStringLiteral(" group by x.PEDIDO, x.PRODUTO") : QStringLiteral(" group by x.PEDIDO")),
                           c.params);
    while (i.next()) {
        const auto o = orders.find(i.value(0).toInt());
        if (o == orders.end() || (productFilter && !products.contains({o->rep, i.value(1).toString()})))
            continue;
        o->qtd += Money::fromVariant(i.value(2));
        o->valor += Money::fromVariant(i.value(3));
    }
    QList<int> listed;
    for (const Order& o : std::as_const(orders))
        if (!o.qtd.isZero())
            listed << o.pedido;
    std::sort(listed.begin(), listed.end());

    struct Invoice {
        QDate data;
        QString nf;
        Money valor, qtd;
    };
    QHash<int, std::vector<Invoice>> invoicesOf;
    if (!listed.isEmpty()) {
        orderReports::NumberRange range;
        range.add(listed.first());
        range.add(listed.last());
        QVariantMap params;
        QSqlQuery n = run.exec(DbId::Trans, QStringLiteral("select PEDIDO, DATAFATURAMENTO, NF, VALOR, QTDFAT from NFPED where ")
                                                + range.within(QStringLiteral("PEDIDO"), params)
                                                + QStringLiteral(" order by PEDIDO, DATAFATURAMENTO, NF"),
                               params);
        while (n.next()) {
            const auto o = orders.constFind(n.value(0).toInt());
            if (o == orders.cend() || o->qtd.isZero())
                continue;
            invoicesOf[o->pedido].push_back({n.value(1).toDate(), orderReports::text(n.value(2), 12),
                                             Money::fromVariant(n.value(3)), Money::fromVariant(n.value(4))});
        }
    }

    ReportResult r = resultOf(orderSituationDetail116());
    Money qtdPed, valPed, qtdFat, valFat;
    for (int pedido : listed) {
        const Order& o = orders[pedido];
        // only the listed orders count in the totals
        qtdPed += o.qtd;
        valPed += o.valor;
        // the order's line, once with each of its invoices (without one: no day, number or value)
        auto line = [&](const Invoice* n) {
            auto row = r.rows.add();
            row.set("DatPed", o.data)
                .set("Pedido", pedido)
                .set("NomCli", o.cliente)
                .set("NomRep", companies.value(o.rep).nome.left(80))
                .set("ValPed", o.valor)
                .set("QTD", o.qtd);
            if (n)
                row.set("DatFat", n->data).set("NotFis", n->nf).set("ValFat", n->valor).set("QTDFAT", n->qtd);
            else
                row.set("NotFis", QString()).set("QTDFAT", Money());
        };
        const auto inv = invoicesOf.constFind(pedido);
        if (inv == invoicesOf.cend()) {
            line(nullptr);
        } else {
            for (const Invoice& n : *inv) {
                valFat += n.valor;
                qtdFat += n.qtd;
                line(&n);
            }
        }
        if (run.step())
            break;
    }
    r.totals.insert(QStringLiteral("TotQtdPed"), QVariant::fromValue(qtdPed));
    r.totals.insert(QStringLiteral("TotValPed"), QVariant::fromValue(valPed));
    r.totals.insert(QStringLiteral("TotQtdFat"), QVariant::fromValue(qtdFat));
    r.totals.insert(QStringLiteral("TotValFat"), QVariant::fromValue(valFat));
    return r;
}

ReportDefinition make116()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet116");
    d.title = QStringLiteral("Situação detalhada dos pedidos com quantidades- 116");
    // a period without orders prints the titles, captions and zero totals
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("Pedido").grouped(),
                     C::date("DatPed"),
                     C::text("NomCli"),
                     C::text("NomRep"),
                     C::money("ValPed", "", "#,##0.00"),
                     C::decimal("QTD", "", "#,##0"),
                     C::date("DatFat"),
                     C::text("NotFis"),
                     C::money("ValFat", "", "#,##0.00").summed(),
                     C::decimal("QTDFAT", "", "#,##0").summed()};
    }
    FilterSpec region = FilterSpec::of(LookupFilterKinds::region(), "SpeedButton20", "FReg", "SpeedButton21",
                                       QStringLiteral("FILTRAR POR REGIÃO"), "NomReg");
    region.memoAlways = true;
    FilterSpec group = FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton18", "FGruCli", "SpeedButton19",
                                      QStringLiteral("FILTRAR POR GRUPO"), "FGruR");
    FilterSpec col = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12",
                                    QStringLiteral("FILTRAR COLEÇÃO (Produto)"), "FColR");
    FilterSpec cla = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15",
                                    QStringLiteral("FILTRAR CLASSE"), "FClaR");
    for (FilterSpec* f : {&col, &cla}) {
        f->needsCompanyMessage = QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!");
        f->steeredByCompany = true;
    }
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter(), region, group, col, cla};
    d.stoppable = false;
    d.gather = gather116;
    d.layout = [](const ReportRequest&, const ReportResult& r) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("order_situation_detail_116.json"));
        c.dataset = QStringLiteral("frxDBDatasetSitDet");
        c.sortKeys = {QStringLiteral("Pedido")};
        auto total = [&](const char* memo, const char* name, int decimals) {
            c.memos.insert(QLatin1String(memo), r.totals.value(QLatin1String(name)).value<Money>().toString(decimals));
        };
        total("TotValPedF", "TotValPed", 2);
        total("TotQtdPedF", "TotQtdPed", 0);
        total("TotValFatF", "TotValFat", 2);
        total("TotQtdFatF", "TotQtdFat", 0);
        return c;
    };
    return d;
}

} // namespace
} // namespace situationDetail

const ReportDefinition& orderSituationDetail116()
{
    static const ReportDefinition d = situationDetail::make116();
    return d;
}

} // namespace reports
