#pragma once
#include "registries/customers/customer_company_codes.h"
#include "registries/customers/customer_mark_window.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SharedQueryModel;

// "Associa clientes ao código das empresas - 114": a customer's code at each represented
// company. Opened from the menu on every active and blocked customer, or from the customer
// registry on one customer (CliTra).
class TRepForDet114 : public CustomerMarkWindow {
    Q_OBJECT
public:
    explicit TRepForDet114(QWidget* parent = nullptr);
    ~TRepForDet114() override;

    int CliTra = 0;

    QTableView* DBGridRep = nullptr;
    QTableView* DBGridNumCli = nullptr;
    QLabel* NomCli = nullptr;
    QLabel* NomRep = nullptr;
    QLineEdit* NumCliRep = nullptr;
    QPushButton* GraCapItem = nullptr;   // "Grava num."
    QPushButton* SpeedButton10 = nullptr; // "Deleta"

    CustomerMarkList& list() { return customers_; }
    CustomerMarkModel* customerModel() const { return model_; }
    QStandardItemModel* codesModel() const { return codes_; }
    int currentCustomer() const;
    int currentCompany() const;

    void LoadCustomerCodes();
    void ChooseCompany();
    void GravaNum();
    void Deleta();

protected:
    void readFirstList() override;
    void refresh(int standOnCode = 0) override;
    int currentCode() const override { return currentCustomer(); }
    void searchLabelFocused() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListPage();
    QLayout* buildCodesPanel(QWidget* tela1);
    void showCodes(int customer, int company);

    CustomerMarkList customers_;
    CustomerCompanyCodes store_;
    SharedQueryModel* reps_ = nullptr;
    QStandardItemModel* codes_ = nullptr;
};
