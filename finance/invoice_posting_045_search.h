#pragma once

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QSqlQueryModel;
class QTableView;
class TDMTab;

// `Tela1` of the invoice posting window ("Con.NF"): the invoices posted under a number, with
// the company typed for them, checked here. The window takes the order of the invoice chosen.
class InvoiceSearchPanel045 {
public:
    InvoiceSearchPanel045(QWidget* parent, TDMTab& dm);
    // The panel, a child of `parent`: a plain frame, which the window style rounds as its other
    // panels.
    QFrame* Tela1 = nullptr;

    // "Pesquisa": the invoices numbered as typed, the first one current; a failed read is said.
    void search();
    // The row chosen in the grid, -1 for none.
    int chosenRow() const;
    // The order of `row`, as listed.
    QString orderOf(int row) const;
    // The order of the current row, 0 for none.
    int chosenOrder() const;

    // The company field: entered, left (not by Esc), and its look-up ("F2").
    void companyEntered();
    void companyLeft();
    void chooseCompany();

    QLineEdit *RepC = nullptr, *NF2 = nullptr;
    QPushButton *SpeedButton4 = nullptr, *BitBtn5 = nullptr;
    QLabel* LRC = nullptr;
    QTableView* DBGrid3 = nullptr;

private:
    TDMTab& dm_;
    QSqlQueryModel* nfModel_ = nullptr;
};
