#include "reports/general/customers_by_place_062_gathering.h"

#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "reports/general/registry_names.h"
#include "data/db_error.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>

namespace reports {

namespace {

ReportResult gatherByPlace(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // the fields the layout prints, and nothing more: the engine sorts what it returns
    QString sql = QStringLiteral("select CODIGO, NOME, NOMEFAN, CGC, CONTATO, RUA, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, TELEFONE, FAX,"
                                 " EMAIL from CLIENTE where ");
    QVariantMap params;
    // marked cities: their active, blocked and potential customers; otherwise the active ones
    if (q.cities.isEmpty()) {
        sql += QStringLiteral("SITUACAO = 0");
    } else {
        sql += QStringLiteral("SITUACAO <> 1 and (%1)").arg(cityCondition(q.cities, params));
    }
    const int seller = q.code(QStringLiteral("seller")), region = q.code(QStringLiteral("region"));
    if (seller != 0) {
        sql += QStringLiteral(" and CODVEN = :Ven");
        params.insert(QStringLiteral(":Ven"), seller);
    }
    if (region != 0) {
        sql += QStringLiteral(" and CODIGOREGIAO = :Reg");
        params.insert(QStringLiteral(":Reg"), region);
    }
    // city, district and name in the frame's order (rowOrder); equal names by code
    sql += QStringLiteral(" order by CODIGO");
    QSqlQuery c = run.exec(DbId::Main, sql, params);
    ReportResult r = resultOf(customersByPlace062());
    readRows(c, r.rows);
    if (!q.cities.isEmpty()) {
        QList<int> codes;
        for (int i = 0; i < r.rows.rowCount(); ++i)
            codes << r.rows.value(i, QStringLiteral("CODIGO")).toInt();
        try {
            CustomerSelectionMarks::writeSet(run.dm({DbId::Main}).KalmetQuib(), codes, seller);
        } catch (const DbError& e) {
            throw DbError(CustomerSelectionMarks::failedMessage() + QStringLiteral("\n") + e.logged());
        }
    }
    return r;
}

ReportDefinition make062()
{
    ReportDefinition d;
    d.writes = true;
    d.window = QStringLiteral("TRepForDet062");
    d.title = QStringLiteral("Relatório de clientes por região/cidade/bairro  - 062");
    // no customer to list still previews the report, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("CIDADE").grouped(),
                     C::text("BAIRRO").grouped(),
                     C::integer("CODIGO"),
                     C::text("NOME"),
                     C::text("CGC"),
                     C::text("NOMEFAN"),
                     C::text("RUA"),
                     C::text("NUMERO"),
                     C::text("COMPLEMENTO"),
                     C::text("FAX"),
                     C::text("TELEFONE"),
                     C::text("CONTATO"),
                     C::text("EMAIL")};
    }
    d.period.present = false;
    d.rowOrder = [](const ReportRequest&) {
        return QStringList{QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"), QStringLiteral("NOME")};
    };
    d.escClosesWindow = true;
    FilterSpec seller = FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                       QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR");
    // inactive sellers are offered too
    seller.steering = 1;
    d.filters << FilterSpec::of(LookupFilterKinds::region(), "SpeedButton1", "FReg", "SpeedButton7",
                                QStringLiteral("FILTRAR POR REGIÃO"), "FilRegR")
              << seller;
    for (FilterSpec& f : d.filters)
        f.memoAlways = true;
    d.citySelection = true;
    // the city list offers the cities of the chosen region's active customers
    d.hooks.citiesRegion = [](const ReportRequest& q) { return q.code(QStringLiteral("region")); };
    d.ownMarks = true;
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.gather = gatherByPlace;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = general::templatePath("customers_by_place_062");
        c.mailable = false;
        return c;
    };
    return d;
}

} // namespace

const ReportDefinition& customersByPlace062()
{
    static const ReportDefinition d = make062();
    return d;
}

} // namespace reports
