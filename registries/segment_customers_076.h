#pragma once
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SharedQueryModel;
class CustomerFilterModel;

// "Associa ao cliente segemento(s) do produto - 076": the customer list (searched as typed in
// it, the search column chosen by a title), all segments, the current customer's segments,
// and "ASSOCCIA" / "DESFAZ ASSOCIAÇÃO".
class TRepForDet076 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet076(QWidget* parent = nullptr);
    ~TRepForDet076() override;

    int Tipo = 1;     // 0 code, 1 name, 2 city, 3 trade name
    QString CampoT;   // field of the last title clicked
    int JaFezSql = 0; // 1 once a search replaced the list
    int JaFez = 0;
    QString Par;

    QTableView* DBGridCli = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr; // hidden: the search text
    QTableView* DBGrid1 = nullptr; // segments
    QTableView* DBGrid2 = nullptr; // the customer's segments
    QPushButton* SpeedButton8 = nullptr;  // "ASSOCCIA"
    QPushButton* SpeedButton12 = nullptr; // "DESFAZ ASSOCIAÇÃO"

    // The code of the customer current in the list; 0 when none.
    int currentCustomer() const;
    void OrderCustomerList();
    void ShowCustomerSegments();
    void DBGridCliTitleClick(int column);
    void SearchKey(int key, const QString& text); // a key typed in the customer list
    void SpeedButton8Click();
    void SpeedButton12Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edit1Change();
    void resetTitles();
    void refreshCustomers();
    SharedQueryModel* cliModel_ = nullptr;
    CustomerFilterModel* filter_ = nullptr;
    SharedQueryModel* segModel_ = nullptr;
    SharedQueryModel* segCliModel_ = nullptr;
};
