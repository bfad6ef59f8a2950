#pragma once
#include "registries/seller_store.h"
#include "ui/registry_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The seller registry, "Cadastro de vendedores - 012" (VENDEDOR through QVen, passwords in
// VENSEN). No list beside the fields; "Exclue registro" deletes the seller loaded.
class TRepForDet012 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet012(QWidget* parent = nullptr);

    int ErrCgc = 0;      // 0 valid CPF or CNPJ, 2 neither
    QString SenhaLida;   // the seller's stored password as loaded

    QLineEdit *Nome, *Telefone, *Celular, *Banco, *Agencia, *ContaCorrente, *Cnpj, *Rg, *Comissao,
        *Email, *Rua, *Bairro, *Cidade, *Uf, *Cep, *Senha, *SenhaConfirma;
    QLabel* Label14 = nullptr;
    QPlainTextEdit* Complemento = nullptr;
    QCheckBox *ConCom = nullptr, *AtivadoC = nullptr;

    // F2 in the CPF/CNPJ field: switches the mask while the field is empty.
    void CnpjKeyDown();
    void CnpjExit();
    void SenhaConfirmaExit();
    SellerStore& sellers() { return sellers_; }
    SellerStore::PasswordOutcome lastPasswordOutcome() const { return lastPassword_; }

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void PrepareLookup(QWidget* lookup) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCnpjMask(bool cnpj);
    bool cnpjEmpty() const;
    SellerStore sellers_;
    bool cnpjArmed_ = true;
    bool cnpjMask_ = false; // the document field shows the CNPJ mask (else the CPF one)
    int lastKeyCnpj_ = 0, lastKeyConfirma_ = 0;
    SellerStore::PasswordOutcome lastPassword_ = SellerStore::PasswordOutcome::Kept;
};
