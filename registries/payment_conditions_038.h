#pragma once
#include "registries/company_payment_conditions.h"
#include "registries/company_reference_panel.h"
#include "ui/registry_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The payment conditions, "Cadastro de condição de pagamento - 038": a represented company
// first; the description decides between a new condition and a change (an existing
// description of the company loads it). A condition may be tied to one of the company's price
// tables, chosen from the list of its references.
class TRepForDet038 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet038(QWidget* parent = nullptr);

    int CodRep = 0; // the company last accepted in the company field

    QLineEdit *Rep = nullptr, *Descricao = nullptr, *PrazoMedio = nullptr, *ReferenciaItem = nullptr,
              *PerApl = nullptr;
    QComboBox* Tipo = nullptr;
    QLabel* LR = nullptr;
    QPushButton *RepF2 = nullptr, *ReferenciaF2 = nullptr;
    QWidget* TelaCon = nullptr;
    QTableView* GridCon = nullptr;
    QPushButton *Selecionar = nullptr, *Cancelar = nullptr;

    void RepEnter();
    void RepExit();
    void ChooseCompany();
    void DescricaoEnter();
    void DescricaoExit();
    void PerAplExit();
    void BuildPriceTableList();
    void TakePriceTable(bool take);
    PaymentConditionStore& conditions() { return conditions_; }

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void DeleteRecord(int code) override;
    QWidget* FirstDataField() const override { return Descricao; }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaymentConditionStore::Condition fromFields() const;
    PaymentConditionStore conditions_;
    CompanyReferencePanel refs_;
    int lastKey_ = 0;
    bool afterSave_ = false, afterDelete_ = false;
};
