#pragma once
#include "finance/payables/supplier_store.h"
#include "ui/registry_window.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class PostalCodePanel;

// The supplier registry of payables and receivables, "Cadastra Fornecedor contas a
// pagar/receber - 138" (ForCPR, QForCPR): the CNPJ checked on leaving its field, the address
// from a postal code on F10 in the street field, every text held to its column.
class TRepForDet138 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet138(QWidget* parent = nullptr);
    ~TRepForDet138() override;

    QLineEdit *Descricao = nullptr, *Cnpj = nullptr, *IE = nullptr, *Contato = nullptr, *Fone = nullptr, *Email = nullptr,
              *Endereco = nullptr, *Numero = nullptr, *Complemento = nullptr, *Bairro = nullptr, *Cidade = nullptr,
              *Uf = nullptr, *Cep = nullptr;
    QPlainTextEdit* Obs = nullptr;

    // The postal-code panel.
    QWidget* TelaCep = nullptr;
    QComboBox* UFQuib = nullptr;
    QLineEdit* EditCep = nullptr;
    QTableView* DBGridCep = nullptr;
    QPushButton* Transfere = nullptr;
    QPushButton* FechaCep = nullptr;
    PostalCodes& postalCodes();

    void EnderecoF10();
    void FilterCepByState();
    void TransfereClick();
    void FechaCepClick();
    // False after "Cnpj inválido".
    bool CnpjExit();
    // A click on a list title: code and name sort the list, the other titles only reset them.
    void ListTitleClick(int column);

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;

private:
    PostalCodePanel* cep_ = nullptr;
};
