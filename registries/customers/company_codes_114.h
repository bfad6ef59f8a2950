#pragma once
#include "registries/customers/customer_company_codes.h"
#include "registries/customers/customer_mark_model.h"
#include "ui/lookup_search.h"
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SharedQueryModel;

// "Associa clientes ao código das empresas - 114": a customer's code at each represented
// company. Opened from the menu on every active and blocked customer, or from the customer
// registry on one customer (CliTra).
class TRepForDet114 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet114(QWidget* parent = nullptr);
    ~TRepForDet114() override;

    int CliTra = 0;
    int Tipo = 2;
    QString CampoT;
    int JaFezSql = 0;
    int JaFez = 0;

    QLabel* TitleLabel = nullptr;
    QLineEdit* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableView* DBGridCli = nullptr;
    QTableView* DBGridRep = nullptr;
    QTableView* DBGridNumCli = nullptr;
    QLabel* NomCli = nullptr;
    QLabel* NomRep = nullptr;
    QLineEdit* NumCliRep = nullptr;
    QPushButton* GraCapItem = nullptr;   // "Grava num."
    QPushButton* SpeedButton10 = nullptr; // "Deleta"

    CustomerMarkList& list() { return list_; }
    CustomerMarkModel* customerModel() const { return model_; }
    QStandardItemModel* codesModel() const { return codes_; }
    int currentCustomer() const;
    int currentCompany() const;

    void LoadCustomerCodes();
    void ChooseCompany();
    void GravaNum();
    void Deleta();
    void SearchKey(int key, const QString& text);
    void TitleClick(int column);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCodes(int customer, int company);
    void refresh(int standOnCode = 0);
    void ResetCustomerTitles();

    CustomerMarkList list_;
    CustomerCompanyCodes store_;
    CustomerMarkModel* model_ = nullptr;
    SharedQueryModel* reps_ = nullptr;
    QStandardItemModel* codes_ = nullptr;
    LookupSearchText search_;
};
