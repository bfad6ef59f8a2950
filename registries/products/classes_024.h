#pragma once
#include "registries/company_code_field.h"
#include "ui/registry_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RadioGroup;

// The class registry, "Cadastro de classe - 024" (CLASSE, shared query QCla): codes over all
// companies; the list follows the company typed.
class TRepForDet024 : public RegistryWindow {
    Q_OBJECT
    CompanyCodeField::RegistryField company_; // the company field below is its

public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet024(QWidget* parent = nullptr);

    QLineEdit*& Representada = company_.field;
    QLineEdit* Colecao = nullptr;
    QLineEdit* Legenda = nullptr;
    QLineEdit* Descricao = nullptr;
    QPlainTextEdit* Obs = nullptr;
    RadioGroup* Condicao = nullptr;
    QLabel*& LR = company_.name;
    QPushButton*& RepF2 = company_.f2;
    QPushButton* ColF2 = nullptr;

    void CheckClassCompany();
    void ChooseCompany();
    void ChooseCollection();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    QWidget* FirstDataField() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int lastKey_ = 0;
};
