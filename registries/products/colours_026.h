#pragma once
#include "registries/company_code_field.h"
#include "ui/registry_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class EditableQueryModel;

// The colour registry, "Cadastro de cores - 026" (COR, shared query QCor): no code field, a
// new colour begins whenever the company field is entered; the list is edited in place.
class TRepForDet026 : public RegistryWindow {
    Q_OBJECT
    CompanyCodeField::RegistryField company_; // the company field below is its

public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet026(QWidget* parent = nullptr);

    QLineEdit*& Rep = company_.field;
    QLineEdit* Descricao = nullptr;
    QLabel*& LR = company_.name;
    QPushButton*& RepF2 = company_.f2;
    int RepT = 0;

    void RepEnter();
    void CheckColourCompany();
    void DescricaoExit();
    void ChooseCompany();
    EditableQueryModel* gridModel() const { return grid_; }

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    QWidget* FirstDataField() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool writeCell(const QVariantMap& row, const QString& field, const QVariant& value);
    EditableQueryModel* grid_ = nullptr;
    int lastKey_ = 0;
};
