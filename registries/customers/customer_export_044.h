#pragma once
#include "registries/customers/customer_export.h"
#include "ui/styled_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class ProgressStrip;

// "Exporta clientes para o excel - 044": the chosen customers into a workbook opened in the
// desktop's spreadsheet program.
class TRepForDet044 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet044(QWidget* parent = nullptr);

    int CodRegFil = 0;
    QComboBox* Sit = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "FILTRAR POR REGIÃO"
    QLabel* FReg = nullptr;
    QPushButton* SpeedButton7 = nullptr; // "Desfazer"
    QPushButton* Executa = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;

    void SpeedButton1Click();
    void SpeedButton7Click();
    void ExecutaClick();
    // The file of the last export (tests read it back).
    QString lastFile() const { return lastFile_; }

private:
    CustomerExport export_;
    QString lastFile_;
};
