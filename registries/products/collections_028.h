#pragma once
#include "registries/company_code_field.h"
#include "ui/registry_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The collection registry, "Cadastro de coleção - 028" (LINHA, shared query QLin): no code
// field; include mode until a collection is chosen in the list, which follows the company.
class TRepForDet028 : public RegistryWindow {
    Q_OBJECT
    CompanyCodeField::RegistryField company_; // the company field below is its

public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet028(QWidget* parent = nullptr);

    QLineEdit*& Representada = company_.field;
    QLineEdit* Descricao = nullptr;
    QCheckBox* Ativado = nullptr;
    QLabel*& LR = company_.name;
    QPushButton*& RepF2 = company_.f2;

    void RepresentadaEnter();
    void CompanyFilter();
    void DescricaoExit();
    void ChooseCompany();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    QWidget* FirstDataField() const override;
    void PrepareLookup(QWidget* lookup) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int lastKey_ = 0;
};
