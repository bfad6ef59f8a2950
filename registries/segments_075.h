#pragma once
#include "ui/registry_window.h"

class QLineEdit;

// The segment registry, "Cadastro de segmento de produtos - 075" (table SEGMENTO, shared query
// QSeg): a new segment may not repeat a name; a renamed segment is renamed in its customers'
// associations too.
class TRepForDet075 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet075(QWidget* parent = nullptr);

    QLineEdit* Descricao = nullptr;

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
};
