#pragma once
// "Programação por classe - 154": the class targets of a company marked by the filters or one
// by one, recomputed over their orders and printed with their realised figures.
#include "reports/frame/report_window.h"

class QTableWidget;

namespace reports {
const ReportDefinition& classProgramming154();
}

class TRepForDet154 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet154(QWidget* parent = nullptr);

    QTableWidget* Grade = nullptr; // "DBGrid1"
    QPushButton* Aplica = nullptr;
    QPushButton* Tira = nullptr;
    QLineEdit* DatIni = nullptr; // the programming's period
    QLineEdit* DatFin = nullptr;
    void AplicaClick();
    void TiraClick();
    void DBGrid1DblClick(int row);
    // The ID of the grid's row.
    int idAt(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool showResult(const reports::ReportRequest& request, reports::ReportResult& result) override;

private:
    void list(bool markedOnly, int current = 0);
};
