#pragma once
#include "ui/registry_window.h"

class QLineEdit;
class QPlainTextEdit;

// The region registry, "Cadastro de região - 014" (table REGIAO, shared query QReg).
class TRepForDet014 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet014(QWidget* parent = nullptr);

    QLineEdit* Descricao = nullptr;
    QPlainTextEdit* Observacao = nullptr;

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
};
