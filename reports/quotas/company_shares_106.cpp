/*
 * Shows each represented company's share of a period's order value as bars, with a table of the
 * same rows behind a button. gather106 has the shares worked out for the chosen customer and
 * seller and copies them to a result; draw then fills both chart and table from that one result,
 * so switching between them needs no new query. The column names tie gather106, make106 and draw
 * together and must change in all three.
 */
#include "reports/quotas/company_shares_106.h"

#include "reports/frame/report_run.h"
#include "reports/quotas/share_chart.h"
#include "platform/report/display_format.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {
namespace {

using namespace quotas;

ReportResult gather106(ReportRun& run)
{
    const ReportRequest& q = run.request();
    ShareFilters f;
    f.customer = q.code(QStringLiteral("customer"));
    f.seller = q.code(QStringLiteral("seller"));
    ShareRun s = shareRun(run.dm({DbId::Main, DbId::Trans}), ShareGroup::Company, q.from, q.to, f);
    ReportResult r = resultOf(companyShares106());
    for (const ShareBar& b : s.bars)
        r.rows.add()
            .set("CodRep", b.code)
            .set("Nome", b.name)
            .set("TotalVenda", b.share)
            .set("TotVal", b.total);
    // The grand total belongs to no row, so it travels under the key T. It is stored as Money and
    // draw must take it out as Money; asking for an unrelated type would give a default value.
    r.totals.insert(QStringLiteral("T"), QVariant::fromValue(s.total));
    // shareRun is given the data module and not the run, so its own count of statements is handed
    // on here.
    r.statements = s.statements;
    return r;
}

ReportDefinition make106()
{
    ReportDefinition d = ChartWindow::chartDefinition(QStringLiteral("TRepForDet106"),
                                                      QStringLiteral("Desempenho  gráfico das representadas-106"));
    // bound as the report windows' filters, their codes passed as values
    d.filters = {FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("FILTRAR POR CLIENTE")),
                 FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                QStringLiteral("FILTRAR POR VENDEDOR"))};
    // The order matters beyond the looks: the constructor stretches column 1, the name, and draw
    // sets column 0, the code, in bold.
    d.columns = {ReportColumn::integer("CodRep", "Codigo").aligned(Qt::AlignCenter), ReportColumn::text("Nome", "Nome"),
                 ReportColumn::real("TotalVenda", "Percentual", "0.00"),
                 ReportColumn::money("TotVal", "Total pedidos")};
    d.gather = gather106;
    return d;
}

} // namespace

const ReportDefinition& companyShares106()
{
    static const ReportDefinition d = make106();
    return d;
}

} // namespace reports

using namespace reports::quotas;

TRepForDet106::TRepForDet106(QWidget* parent) : ChartWindow(reports::companyShares106(), parent)
{
    // Made before the chart because oneChart takes it among the extra buttons; SpeedButton1 is
    // filled in by that same call through its address.
    VerTotais = FormWidgets::button(chartArea(), "SpeedButton2", QStringLiteral("Ver os totais das empresas"));
    DBChart1 = oneChart(QStringLiteral("ESTATÍSTICA DE VENDAS POR REPRESENTADA"), &SpeedButton1, {VerTotais});
    DBChart1->setLegendShown(true);
    Totais = new QTableWidget(0, 0, chartArea());
    Totais->setObjectName(QStringLiteral("DBGrid1"));
    // The table starts with no columns; this call without rows sets them up, so that column 1
    // exists when its resize mode is set.
    showInGrid(Totais, definition().columns, {});
    Totais->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Totais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Totais->hide();
    chartArea()->layout()->addWidget(Totais);
    static_cast<QVBoxLayout*>(chartArea()->layout())->setStretchFactor(Totais, 1);
    connect(VerTotais, &QPushButton::clicked, this, &TRepForDet106::VerTotaisClick);
}

void TRepForDet106::VerTotaisClick()
{
    // isHidden tells the table's own state, whereas isVisible would also be false while the window
    // itself is not shown. On the first click the table is hidden, so it appears, the chart goes
    // and the button offers the way back.
    const bool toTable = Totais->isHidden();
    Totais->setVisible(toTable);
    DBChart1->setVisible(!toTable);
    VerTotais->setText(toTable ? QStringLiteral("Ver os gráfico") : QStringLiteral("Ver os totais das empresas"));
}

// Fills the table even while it is hidden, so VerTotaisClick only has to switch what is visible.
void TRepForDet106::draw(const reports::ReportRequest& q, const reports::ReportResult& r)
{
    QStringList labels;
    BarSeriesData shares{QStringLiteral("Series1"), {}};
    showInGrid(Totais, definition().columns, r.rows);
    // Row i of the table is row i of the result, since showInGrid has just filled it from the same
    // rows; the item taken below therefore exists.
    for (int i = 0; i < int(r.rows.rows.size()); ++i) {
        labels << r.rows.value(i, QStringLiteral("Nome")).toString();
        shares.values << r.rows.value(i, QStringLiteral("TotalVenda")).toDouble();
        // the code stands out
        QTableWidgetItem* code = Totais->item(i, 0);
        QFont bold = code->font();
        bold.setBold(true);
        code->setFont(bold);
    }
    DBChart1->setColourPerBar(true);
    DBChart1->setBars(labels, {shares}, 100.0);
    // The title carries the period as typed, the total and, in brackets, the customer and seller
    // filters, so the chart can be read without the window's fields.
    DBChart1->setTitle(QStringLiteral("Desempenho das representadas  - ") + q.fromText + QStringLiteral(" a ") + q.toText +
                       QStringLiteral(" TOT.: ") + titleAmount(r.totals.value(QStringLiteral("T")).value<Money>()) +
                       QStringLiteral(" (") + filterCaption(q, QStringLiteral("customer")) + QStringLiteral(" / ") +
                       filterCaption(q, QStringLiteral("seller")) + QStringLiteral(")"));
}
