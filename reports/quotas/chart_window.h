#pragma once
// The frame of the performance chart windows: the report window's period, filters and run
// button ("Executar Pesquisa"), with an area for the charts under the filters; the run's result
// is drawn instead of previewed, and the button reads "Executa Pesquisa" after a run.
#include "reports/frame/report_window.h"
#include "reports/quotas/bar_chart.h"

class QPushButton;

namespace reports::quotas {

class ChartWindow : public ReportWindow {
    Q_OBJECT
public:
    explicit ChartWindow(ReportDefinition definition, QWidget* parent = nullptr);

    // Where the charts go.
    QWidget* chartArea() const { return area_; }
    // The area as a row of buttons (`before`, then the chart's print "SpeedButton1") over one
    // chart "DBChart1" with its box "Cb3d"; the area's layout takes further widgets under it.
    BarChart* oneChart(const QString& designTitle, QPushButton** print, const QList<QPushButton*>& before = {});
    // A print button for the chart ("Imprime gráfico ...").
    QPushButton* printButton(QWidget* parent, const char* name, const std::function<const BarChart*()>& chart);

    static ReportDefinition chartDefinition(const QString& window, const QString& title);

protected:
    bool showResult(const ReportRequest& request, ReportResult& result) override;
    // Draws the run's result.
    virtual void draw(const ReportRequest& request, const ReportResult& result) = 0;

private:
    QWidget* area_ = nullptr;
};

// The label of a filter as the title shows it.
QString filterCaption(const ReportRequest& q, const QString& kind);

} // namespace reports::quotas
