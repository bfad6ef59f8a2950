/*
 * Turns the report window into a frame whose results are drawn as charts on its own surface. The
 * constructor puts an empty area into the inherited panel, oneChart() can fill it with one chart
 * and its buttons, and showResult() hands a run's result to the draw() of the derived window.
 */
#include "reports/quotas/chart_window.h"
#include "reports/frame/report_window_p.h"

#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::quotas {

ReportDefinition ChartWindow::chartDefinition(const QString& window, const QString& title)
{
    ReportDefinition d;
    d.window = window;
    d.title = title;
    d.period.daysBack = 20;
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("Executar Pesquisa");
    return d;
}

ChartWindow::ChartWindow(ReportDefinition definition, QWidget* parent) : ReportWindow(std::move(definition), parent)
{
    area_ = new QWidget(parts().Tela1);
    area_->setObjectName(QStringLiteral("TelaCab"));
    // under the filters and options, above the run button
    auto* body = static_cast<QVBoxLayout*>(parts().Tela1->layout());
    // In a panel of five entries the area goes in at position 3, above the last two. This relies
    // on those two already being there and on the panel having a vertical layout.
    const int buttons = body->count() - 2; // the run button's row and the strip close the panel
    body->insertWidget(buttons, area_, 4);
}

QPushButton* ChartWindow::printButton(QWidget* parent, const char* name, const std::function<const BarChart*()>& chart)
{
    auto* b = FormWidgets::button(parent, name, ChartPrint::kPrintCaption);
    // The chart is asked for at each click, not when the button is made; a null answer prints
    // nothing.
    connect(b, &QPushButton::clicked, this, [this, chart] {
        if (const BarChart* c = chart())
            ChartPrint::print(*c, this);
    });
    return b;
}

// To be called once per window, since a widget accepts only one layout. The print button is handed
// back through the pointer, which must not be null.
BarChart* ChartWindow::oneChart(const QString& designTitle, QPushButton** print, const QList<QPushButton*>& before)
{
    auto* lay = new QVBoxLayout(area_);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* chart = new BarChart(area_, QStringLiteral("DBChart1"), QStringLiteral("Cb3d"), designTitle);
    for (QPushButton* b : before)
        buttons->addWidget(b);
    *print = printButton(area_, "SpeedButton1", [chart] { return chart; });
    buttons->addWidget(*print);
    buttons->addStretch(1);
    lay->addLayout(buttons);
    lay->addWidget(chart, 1);
    return chart;
}

bool ChartWindow::showResult(const ReportRequest& request, ReportResult& result)
{
    draw(request, result);
    parts().Executa2->setText(QStringLiteral("Executa Pesquisa"));
    return true;
}

QString filterCaption(const ReportRequest& q, const QString& kind) { return q.label(kind); }

} // namespace reports::quotas
