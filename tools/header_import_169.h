/*
 * Declares the window that feeds a HeaderImport with a company, a period and a sheet.
 */
#pragma once
#include "tools/header_import.h"
#include "tools/import_window.h"

class CompanyField;
class PeriodFields;

// "Importa capa dos pedidos  usando o excel - 169".
class TRepForDet169 : public ToolsImportWindow {
    Q_OBJECT
public:
    explicit TRepForDet169(QWidget* parent = nullptr);

    CompanyField* company = nullptr;
    PeriodFields* period = nullptr; // DatIni, DatFin
    QPushButton* LimpaDados = nullptr;
    QPushButton* SpeedButton3 = nullptr; // "Elimina no período"
    HeaderImport& import() { return import_; }

    void LimpaDadosClick();
    void SpeedButton3Click();

protected:
    void process() override;
    void ensureMap() override;

private:
    // One importer for the whole life of the window, so the log of a run can still be read through
    // import() after process() returns.
    HeaderImport import_;
};
