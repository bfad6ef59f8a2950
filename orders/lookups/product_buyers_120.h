#pragma once
#include "orders/lookups/product_buyers.h"
#include "ui/period_fields.h"
#include "ui/styled_window.h"

#include <QList>

class QCheckBox;
class TDMTab;
class QFrame;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// "Quem comprou um determinado produto - 120": the customers who ordered one product of one
// company in a period, each with its latest such order, by city; "Ver pedidos" previews that
// order.
class DocumentOutputs;

class TRepForDet120 : public StyledWindow {
    Q_OBJECT
public:
    // The outputs the previews print through (not owned; null: there is no print).
    void setOutputs(DocumentOutputs* outputs) { outputs_ = outputs; }
    explicit TRepForDet120(QWidget* parent = nullptr);

    int JaFez = 0;
    int D1_Ok = 0, D2_Ok = 0;
    QList<int> VCon; // the collection code of each position of LBCON

    QFrame* TelaTop = nullptr;
    QLabel* TitleLabel = nullptr;
    QLineEdit* CodigoRep = nullptr;
    QPushButton* SpeedButton7 = nullptr;
    QLabel* LR = nullptr;
    QLineEdit* CodCla = nullptr;
    QPushButton* SpeedButton8 = nullptr;
    QLabel* LC = nullptr;
    QLineEdit* Colecao = nullptr;
    QPushButton* SpeedButton9 = nullptr;
    QLineEdit* COD_DA_FABRICA = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QLabel* LP = nullptr;
    PeriodFields* Period = nullptr;
    QLineEdit* DatIni = nullptr;
    QLineEdit* DatFin = nullptr;
    QCheckBox* CodIguais = nullptr;
    QPushButton* Pes = nullptr;
    QTableWidget* DBGridPro = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* MosPro = nullptr;
    QPushButton* VerPed = nullptr;
    QFrame* TelaCon = nullptr;
    QListWidget* LBCON = nullptr;
    QPushButton* SpeedButton16 = nullptr; // "SELECIONA"
    QPushButton* SpeedButton17 = nullptr; // "CANCELA"

    const QList<ProductBuyers::Row>& rows() const { return rows_; }
    // The product last validated or chosen (its user sequence serves CodIguais).
    const std::optional<ProductBuyers::Product>& chosenProduct() const { return product_; }

    void PesClick();
    void VerPedClick();
    void ValidateCompanyCode();
    void ValidateClassCode();
    void ValidateProductCode();
    void ShowCollectionList();
    void ChooseCollection(bool take); // "SELECIONA" (true) or "CANCELA"
    void SpeedButton7Click();         // company look-up
    void SpeedButton8Click();         // class look-up
    void LookUpProduct();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The builders of the constructor, top to bottom.
    void buildTitle(QVBoxLayout* root);
    void buildCompanyRows(QGridLayout* g);
    void buildProductRows(QGridLayout* g);
    void buildWaitLine(QVBoxLayout* root);
    void buildGrid(QVBoxLayout* root);
    void buildCollectionList(QWidget* cab);
    void connectButtons();
    void setFieldKeys();

    DocumentOutputs* outputs_ = nullptr;
    void FormActivate();
    // eventFilter's three cases: a key (true when taken), a field entered, a field left.
    bool fieldKey(QWidget* field, int key);
    void fieldEntered(QWidget* field);
    void fieldLeft(QWidget* field);
    void closeList();
    void showRows();
    void takeProduct(const ProductBuyers::Product& p);
    void dateLeft(int field, PeriodFields::Left state);
    // The name of the code typed in `field` shown in `label`; without one "Registro Inexiste!"
    // and the focus back in the field. False when no name was shown.
    bool showNameOf(QLineEdit* field, QLabel* label, std::optional<QString> (*name)(TDMTab&, int));
    int companyCode(bool* ok = nullptr) const;

    QList<ProductBuyers::Row> rows_;
    std::optional<ProductBuyers::Product> product_;
    int lastKey_ = 0; // the last key in a field, for its exit (Esc and F2 skip the check)
};
