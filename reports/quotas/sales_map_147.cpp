/*
 * Turns the sales map into a printable report: the definition holds the filters, the check made on
 * them, the gathering step and the layout. gather147 copies the request's filters into the map
 * builder and its rows into the report's columns, and the layout then puts the class names into
 * the template. Column names C1 to C28 link the gathering to the definition, and the class names
 * travel in the result's totals.
 */
#include "reports/quotas/sales_map_147.h"

#include "reports/frame/report_run.h"
#include "reports/quotas/quota_reports.h"
#include "reports/quotas/sales_map.h"
#include "ui/lookup_filter.h"

#include <QLabel>

namespace reports {
namespace {

using namespace quotas;

// The database reads all happen inside BuildClassSalesMap, before the first row is added; a
// DbError from there is not caught here and leaves this function.
ReportResult gather147(ReportRun& run)
{
    const ReportRequest& q = run.request();
    SalesMapFilters f;
    f.company = q.code(QStringLiteral("company"));
    f.customer = q.code(QStringLiteral("customer"));
    f.seller = q.code(QStringLiteral("seller"));
    f.collection = q.filterText(QStringLiteral("collection"));
    const SalesMap map = BuildClassSalesMap(run.dm({DbId::Main, DbId::Trans}), f);
    ReportResult r = resultOf(salesMap147());
    // each class's column, named once
    QStringList classColumns;
    // These names must match the numbered "C#" column of make147. They are built once because the
    // row loop uses all 28 for each customer.
    for (int k = 1; k <= kMapClasses; ++k)
        classColumns << QStringLiteral("C%1").arg(k);
    for (const SalesMapRow& m : map.rows) {
        auto row = r.rows.add();
        row.set("Codcli", m.codCli)
            .set("NomCli", m.nomCli)
            .set("QTDPED", m.qtdPed.rounded(0, Money::Rounding::HalfAwayFromZero))
            .set("QTDFAT", m.qtdFat.rounded(0, Money::Rounding::HalfAwayFromZero))
            .set("VALPED", m.valPed)
            .set("VALFAT", m.valFat);
        // Each class is rounded by itself, as is QTDPED, so the cells need not add up to it: two
        // classes of 0.5 show 1 and 1 while QTDPED shows 1. QTDPED also includes classes beyond
        // the 28th, which have no cell.
        for (int k = 0; k < kMapClasses; ++k)
            row.set(classColumns.at(k), m.c[size_t(k)].rounded(0, Money::Rounding::HalfAwayFromZero));
        // the walk is heard between customers: "Cancela impressão" lets it finish
        run.step();
    }
    // The layout step receives only the request and the result, so the class names are carried to
    // it in the totals.
    r.totals.insert(QStringLiteral("legends"), map.legends);
    r.totals.insert(QStringLiteral("titles"), map.titles);
    r.statements = map.statements;
    return r;
}

ReportDefinition make147()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet147");
    d.title = QStringLiteral("Relatório mapa de vendas por coleção - 147");
    // a company without sales still previews the map, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("Codcli"),
                     C::text("NomCli"),
                     C::decimal("C#", "", "0").numbered(kMapClasses).summed().totalIn(QStringLiteral("#,##0")),
                     C::decimal("QTDPED", "", "#,##0").summed(),
                     C::decimal("QTDFAT", "", "#,##0").summed(),
                     C::money("VALPED", "", "#,##0.00").summed(),
                     C::money("VALFAT", "", "#,##0.00").summed()};
    }
    d.period.present = false;
    d.nameOptions = false;
    d.escClosesWindow = true;
    d.printCaption = QStringLiteral("Processa");
    d.stopButton = QStringLiteral("SpeedButton15");
    // a stopped map is not shown: the build is dropped, said once
    d.stopDiscards = true;
    d.stopMessage = QStringLiteral("PROCESSO Cancelado");
    FilterSpec collection = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol1", "SpeedButton12",
                                           QStringLiteral("FILTRAR COLEÇÃO "), "FilColR");
    collection.steeredByCompany = true;
    d.filters = {FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR"),
                 collection,
                 FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR"),
                 FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR")};
    // The collection is tested before the company, and only the first message is returned. The
    // company is required because BuildClassSalesMap always puts it in its conditions, whereas a
    // customer or seller of 0 simply leaves that condition out.
    d.check = [](const ReportRequest& q, TDMTab&) -> QString {
        // the collection label is empty until a collection is chosen or undone
        if (q.filters.value(QStringLiteral("collection")).label.isEmpty())
            return QStringLiteral("NÃO FOI SEELECIONADA NENHUMA COLEÇÃO");
        if (q.code(QStringLiteral("company")) == 0)
            return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA E COLEÇÃO!!!!");
        return {};
    };
    // Only the function is stored here. gather147 calls salesMap147, whose static object is still
    // being built while make147 runs, so it must not be called from here.
    d.gather = gather147;
    d.layout = [](const ReportRequest&, const ReportResult& r) {
        LayoutChoice c;
        c.templatePath = templatePath(QStringLiteral("sales_map_147.json"));
        c.mailable = false;
        const QStringList legends = r.totals.value(QStringLiteral("legends")).toStringList();
        const QStringList titles = r.totals.value(QStringLiteral("titles")).toStringList();
        // All 28 places are filled whatever the company has: with 3 classes, places 1 to 3 take
        // their names and 4 to 28 read "Ndf". The lists count from 0 and the memo names from 1,
        // hence k - 1.
        for (int k = 1; k <= kMapClasses; ++k) {
            const QString title = k <= titles.size() ? titles.at(k - 1) : QStringLiteral("Ndf");
            c.memos.insert(QStringLiteral("Cr%1").arg(k), k <= legends.size() ? legends.at(k - 1) : QStringLiteral("Ndf"));
            c.memos.insert(QStringLiteral("T%1").arg(k), title);
            c.memos.insert(QStringLiteral("NT%1").arg(k), title);
        }
        return c;
    };
    return d;
}

} // namespace

// Built at the first call and kept for the life of the program, so the window and gather147 work
// from the same definition.
const ReportDefinition& salesMap147()
{
    static const ReportDefinition d = make147();
    return d;
}

} // namespace reports

// The base constructor runs first, so its widgets can be looked up here. FCol1 is the name given
// to the collection filter in make147; if one changes without the other, the label is not found
// and is not cleared.
TRepForDet147::TRepForDet147(QWidget* parent) : reports::ReportWindow(reports::salesMap147(), parent)
{
    // no collection chosen yet: "Processa" refuses until one is, or the filter is undone
    if (auto* l = findChild<QLabel*>(QStringLiteral("FCol1")))
        l->clear();
}
