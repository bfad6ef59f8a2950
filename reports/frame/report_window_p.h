#pragma once
// The frame's own controls, kept from every other class: a report window built on the frame
// reaches them through ReportWindow::parts(); callers and tests use the window's calls or find a
// control by its object name.
class CityList;
class PeriodFields;
class ProgressStrip;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace reports {

struct ReportWindowParts {
    QLabel* TitleLabel = nullptr;
    QWidget* TelaTop = nullptr;
    QWidget* Tela1 = nullptr;
    PeriodFields* Period = nullptr;
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    // The field a filter's look-up leaves the focus in; none: the period's start.
    QWidget* focusAfterLookup = nullptr;
    QCheckBox* PorFanRep = nullptr;
    QCheckBox* PorFanCli = nullptr;
    QCheckBox* PorEmail = nullptr;
    QPushButton* Executa2 = nullptr;      // print
    QPushButton* SpeedButton18 = nullptr; // "Cancela impressão"
    QPushButton* SpeedButton2 = nullptr;  // "PARA O EXCEL"
    ProgressStrip* ActivityIndicator2 = nullptr;
    // city selection
    QPushButton* SelCli = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* SpeedButton17 = nullptr;
    // segment choice
    QTableView* DBGridSeg = nullptr;
    QPushButton* SpeedButton9 = nullptr; // "Cancela"
    QLabel* Segmento = nullptr;
};

} // namespace reports
