#pragma once
#include "registries/customers/customer_import.h"
#include "registries/excel_import.h"
#include "ui/styled_window.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ProgressStrip;

// "Importação de cliente usando o excel - 050": the column map, the first data row, the sheet
// panel and "PROCESSA".
class TRepForDet050 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet050(QWidget* parent = nullptr);
    ~TRepForDet050() override;

    int AbrExe = 0;

    QTableView* DBGrid1 = nullptr;
    QLineEdit* Inicio = nullptr;
    QCheckBox* Ver = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;       // "MOSTRA PLANILHA"
    QPushButton* SpeedButtonCancela = nullptr; // "PROCESSA"
    SheetPanel* MostraPlanilha = nullptr;
    QTableView* StringGrid1 = nullptr;
    QPushButton* Fecha = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;

    std::function<QString()> chooseFile;

    CustomerImport& import() { return import_; }
    ColumnMapModel* mapModel() const { return mapModel_; }
    bool OpenWorkbook(const QString& path);

    void SpeedButton2Click();
    void FechaClick();
    void SpeedButtonCancelaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CustomerImport import_;
    ColumnMapModel* mapModel_ = nullptr;
};
