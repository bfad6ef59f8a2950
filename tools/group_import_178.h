#pragma once
#include "tools/group_order_import.h"
#include "tools/import_window.h"

class CompanyField;
class QComboBox;

// "Importa  pedidos  usando o excel, de acrodo com a regra do grupo do cliente  -  178".
class TRepForDet178 : public ToolsImportWindow {
    Q_OBJECT
public:
    explicit TRepForDet178(QWidget* parent = nullptr);

    CompanyField* company = nullptr;
    QComboBox* Colecao = nullptr;
    QPushButton* LimpaDados = nullptr;
    GroupOrderImport& import() { return import_; }
    void LimpaDadosClick();

protected:
    void process() override;
    void ensureMap() override { import_.EnsureImportMap(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    GroupOrderImport import_;
};
