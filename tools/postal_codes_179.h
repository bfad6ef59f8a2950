#pragma once
#include "tools/import_window.h"
#include "tools/postal_code_import.h"

// "Importa cep do excel  - 179": the postal-code import and "Elimina todos os ceps".
class TRepForDet179 : public ToolsImportWindow {
    Q_OBJECT
public:
    explicit TRepForDet179(QWidget* parent = nullptr);

    QPushButton* EliminaTodos = nullptr; // "Elimina todos os ceps"
    PostalCodeImport& import() { return import_; }
    void EliminaTodosClick();

protected:
    void process() override;
    void ensureMap() override { import_.EnsureImportMap(); }

private:
    PostalCodeImport import_;
};
