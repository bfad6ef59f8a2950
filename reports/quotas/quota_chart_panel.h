#pragma once
// The main window's tab "Desemp.  cotas": a company and a collection, the two buttons that
// chart one company's year or every company's month against their quotas, the options, and
// the two charts (by value and by quantity) with the shortfall of the month.
#include "reports/quotas/quota_charts.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ProgressStrip;

namespace reports::quotas {
class BarChart;
}

class QuotaChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuotaChartPanel(QWidget* parent = nullptr);

    QLineEdit* CodigoRep = nullptr;
    QPushButton* SpeedButton24 = nullptr; // company F2
    QLabel* NomRep = nullptr;
    QLineEdit* Colecao = nullptr;
    QPushButton* SpeedButton25 = nullptr; // collection F2
    QPushButton* SpeedButton27 = nullptr; // "Por representada individual"
    QPushButton* SpeedButton26 = nullptr; // "Todas as rep. no mes corrente"
    QCheckBox *SemST = nullptr, *SemIPI = nullptr, *TA = nullptr, *PorQtd = nullptr;
    QWidget* Tela2 = nullptr;
    reports::quotas::BarChart* DBChart1 = nullptr; // by value
    reports::quotas::BarChart* DBChart2 = nullptr; // by quantity
    QLabel *FaltaMesAtual = nullptr, *TotAno = nullptr;
    ProgressStrip* ActivityIndicator2 = nullptr;
    // The last key typed in the tab's fields (Qt::Key_Escape: the company field is left unchecked).
    int Key2 = 0;

    void SpeedButton24Click();
    void SpeedButton25Click();
    void SpeedButton27Click();
    void SpeedButton26Click();
    // The company code left: looked up, its name shown or "Registro Inexiste!".
    void CodigoRepExit();

    // The fields and charts whose Esc the panel handles (the window leaves it to them).
    bool takesEscape(const QObject* o) const;

    // The day the charts take as today (tests set it).
    void setToday(const QDate& d) { today_ = d; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The page control holding the tab (none when the panel stands alone) and the panel's page.
    QTabWidget* pages() const;
    QWidget* ownPage() const;
    void backToCompany();
    QDate today() const;
    reports::quotas::QuotaChartOptions options() const;
    bool showCompanyName();
    void ShowMonthTotal(const reports::quotas::QuotaCharts::MonthTotal& t);
    // The chart's figures computed on a worker (the month's total with them where asked), then
    // shown by `show` on the panel.
    void runChart(const std::function<reports::quotas::QuotaChart(reports::quotas::QuotaCharts&,
                                                                  const reports::quotas::QuotaChartOptions&)>& compute,
                  const std::function<void(const reports::quotas::QuotaChart&)>& show);
    void draw(const reports::quotas::QuotaChart& c, bool quantity, const QString& title);
    QDate today_;
    bool running_ = false;
};
