#pragma once
#include "registries/carriers_store.h"
#include "ui/registry_window.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class PostalCodePanel;

// The carrier registry, "Cadastra transportadoras - 013" (table TRANSP, shared query QTra):
// a code that does not exist may be taken for a new carrier, a CNPJ check, the postal-code
// panel on F10 in the address, and the deletion of one or of every carrier.
class TRepForDet013 : public RegistryWindow {
    Q_OBJECT
    Q_PROPERTY(int PodeMinimizar MEMBER PodeMinimizar)
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet013(QWidget* parent = nullptr);
    ~TRepForDet013() override;

    int PodeMinimizar = 0; // 1 keeps the Minimize command (the main menu's opening)
    int CodIne = 0;        // code chosen for a new carrier after the question

    QLineEdit *Descricao = nullptr, *Cnpj = nullptr, *IE = nullptr, *Contato = nullptr, *Fone = nullptr,
              *Fax = nullptr, *Email = nullptr, *Endereco = nullptr, *Numero = nullptr, *Complemento = nullptr,
              *Bairro = nullptr, *Cidade = nullptr, *Uf = nullptr, *Cep = nullptr;
    QPlainTextEdit* Obs = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Elimina todas as transportadoras"

    // The postal-code panel.
    QWidget* TelaCep = nullptr;
    QComboBox* UFQuib = nullptr;
    QLineEdit* EditCep = nullptr;
    QLineEdit* EditLogradouro = nullptr;
    QTableView* DBGridCep = nullptr;
    QPushButton* Transfere = nullptr;
    QPushButton* FechaCep = nullptr;
    PostalCodes& postalCodes();

    void EnderecoF10();       // opens the panel
    void EditCepChange();
    void TransfereClick();
    void FechaCepClick();
    void CnpjExit();
    void SpeedButton1Click(); // every carrier deleted

    void setVisible(bool visible) override;

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPostalPanel();
    bool codeExit();
    PostalCodePanel* cep_ = nullptr;
    int Key2Cnpj = 0;
    bool flagsApplied_ = false;
};
