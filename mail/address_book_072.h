#pragma once
#include "ui/registry_window.h"

class QLineEdit;

// The e-mail address book, "Cadastro de contatos email - 072" (table EMACON, shared query QEmaCon).
class TRepForDet072 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet072(QWidget* parent = nullptr);

    QLineEdit* Nome = nullptr;
    QLineEdit* EmailCon = nullptr;

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    QVariantMap FieldValues() override;
};
