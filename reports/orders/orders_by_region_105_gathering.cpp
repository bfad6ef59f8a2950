#include "reports/orders/orders_by_region_105_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>

namespace reports {
namespace byRegion {
namespace {

ReportResult gather105(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const Money factor = confirmed::freightFactor(q.text(kFreight), kFreightCaption);
    const bool noTaxes = q.ticked(kNoTaxes);
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    QHash<int, QString> regions;
    {
        QSqlQuery g = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO"));
        while (g.next())
            regions.insert(g.value(0).toInt(), g.value(1).toString());
    }
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    // the collection as its text stands: "VERAO " is another collection than "VERAO"
    orderReports::filters(q, c, true, true);
    // customers without a region and orders cancelled on sending are left out
    c.where << QStringLiteral("coalesce(cl.CODIGOREGIAO, 0) <> 0") << QStringLiteral("coalesce(c.BORDERO, 0) <= 2");
    if (const int reg = q.code(QStringLiteral("region")); reg != 0) {
        c.where << QStringLiteral("cl.CODIGOREGIAO = :Reg");
        c.params.insert(QStringLiteral(":Reg"), reg);
    }
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, c.TOTIPI, c.TOTSUBTRI,"
                                          " c.CODIGOFORNECEDOR, c.ORDCOM, cl.CODIGOREGIAO, %1"
                                          " from CAPPED c join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE where ")
                                   .arg(q.ticked(QStringLiteral("PorFanCli")) ? QStringLiteral("cl.NOMEFAN") : QStringLiteral("cl.NOME"))
                               + c.sql(),
                           c.params);
    ReportResult r = resultOf(ordersByRegion105());
    while (h.next()) {
        const int pedido = h.value(0).toInt();
        const auto company = companies.constFind(h.value(6).toInt());
        const auto region = regions.constFind(h.value(8).toInt());
        // the company or region the order names is not in the registry
        if (company == companies.cend() || region == regions.cend()) {
            r.problems << QStringLiteral("Pedido com problema: ") + QString::number(pedido);
            continue;
        }
        const bool valueRead = !h.value(2).isNull() && (!noTaxes || (!h.value(4).isNull() && !h.value(5).isNull()));
        const Money value = valueRead ? confirmed::listedValue(Money::fromVariant(h.value(2)), Money::fromVariant(h.value(4)),
                                                               Money::fromVariant(h.value(5)), noTaxes, factor)
                                      : Money();
        const QString rep = company->name(fanRep);
        r.rows.add()
            .set("PEDIDO", pedido)
            .set("REPRESENTADA", (rep + QStringLiteral(" - ") + QString::number(company.key())).left(60))
            .set("CLIENTE", orderReports::text(h.value(9), 60))
            .set("DataPedido", h.value(1).toDate())
            .set("ValorPedido", value)
            .set("ORDCOM", orderReports::text(h.value(7), 12))
            .set("QTDPED", Money::fromVariant(h.value(3)))
            .set("NomReg", region->left(60))
            .set("NomRepSemCod", rep)
            .set("PedTxt", QString::number(pedido));
        if (run.step())
            break;
    }
    return r;
}

ReportDefinition make105()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet105");
    d.title = QStringLiteral("Relação pedidos por região - 105");
    // a period without orders prints the report without order lines
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("NomReg").grouped(),
                     C::text("REPRESENTADA").grouped(),
                     C::integer("PEDIDO"),
                     C::date("DataPedido"),
                     C::text("ORDCOM"),
                     C::text("CLIENTE"),
                     C::decimal("QTDPED", "", "#,##0.00").summed(),
                     C::money("ValorPedido", "", "#,##0.00").summed(),
                     // the sort's keys: the company without its code, the number as text
                     C::text("NomRepSemCod"),
                     C::text("PedTxt")};
    }
    FilterSpec col = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton12", "FCol", "SpeedButton13",
                                    QStringLiteral("FILTRAR COLEÇÃO"), "FilColR");
    col.memoAlways = true;
    col.steeredByCompany = true;
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter(),
                 FilterSpec::of(LookupFilterKinds::region(), "SpeedButton3", "FReg", "SpeedButton9",
                                QStringLiteral("FILTRAR POR REGIÃO"), "FilRegR"),
                 col};
    OptionSpec freight = OptionSpec::text(kFreight, kFreightCaption, 10,
                                          QStringLiteral("0123456789,"));
    freight.escTo = 2;
    freight.number = true;
    d.options = {freight, OptionSpec::check(kNoTaxes, QStringLiteral("Sem Ipi e ST"))};
    d.stoppable = false;
    d.gather = gather105;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("orders_by_region_105.json"));
        // region, company text, the order number as text
        c.sortKeys = {QStringLiteral("NomReg"), QStringLiteral("NomRepSemCod"), QStringLiteral("PedTxt")};
        return c;
    };
    return d;
}

} // namespace
} // namespace byRegion

const ReportDefinition& ordersByRegion105()
{
    static const ReportDefinition d = byRegion::make105();
    return d;
}

} // namespace reports
