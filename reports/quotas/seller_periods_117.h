#pragma once
// "Desempenho  gráfico dos vendedores-117": the sellers' shares of the order value over four
// periods side by side (the period typed and the same moved back by 30, 60 and 90 days); a
// click on a chart shows it enlarged, where it can be printed.
#include "reports/quotas/chart_window.h"

class QPlainTextEdit;
class QStackedWidget;

namespace reports {
const ReportDefinition& sellerPeriods117();
}

class TRepForDet117 : public reports::quotas::ChartWindow {
    Q_OBJECT
public:
    explicit TRepForDet117(QWidget* parent = nullptr);

    // DBChart1 to DBChart4: as typed, − 30, − 60, − 90 days; DBChart5 the enlarged one.
    QList<reports::quotas::BarChart*> charts;
    reports::quotas::BarChart* DBChart5 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // print, with the enlarged chart only
    QPushButton* Image2 = nullptr;       // the explanation
    QPlainTextEdit* Memo1 = nullptr;
    void enlarge(int chart);
    void shrink();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void draw(const reports::ReportRequest& request, const reports::ReportResult& result) override;

private:
    QStackedWidget* stack_ = nullptr;
    QWidget* grid_ = nullptr;
    int enlarged_ = -1;
    std::optional<reports::ReportResult> shown_;
};
