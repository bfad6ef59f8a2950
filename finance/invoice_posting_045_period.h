#pragma once

class PeriodFields;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// `TelaRep` of the invoice posting window: the company and the period of "Busca ped.por
// clientes". The window checks the company and runs the search.
class PeriodSearchPanel045 {
public:
    explicit PeriodSearchPanel045(QWidget* parent);
    // The panel, a child of `parent`: a plain frame, which the window style rounds as its other
    // panels.
    QFrame* TelaRep = nullptr;

    // The last twelve months up to today.
    void proposeLastYear();
    // The company filter typed, 0 (every company) when it is not a number.
    int companyFilter() const;

    QLineEdit *CodigoRep = nullptr, *DatIni = nullptr, *DatFin = nullptr;
    PeriodFields* Period = nullptr;
    QPushButton *SpeedButton7 = nullptr, *BitBtn3 = nullptr;
    QLabel* LRDebCli = nullptr;
};
