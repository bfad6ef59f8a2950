#pragma once
#include "registries/contacts_import.h"
#include "registries/excel_import.h"
#include "ui/styled_window.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The contact import, "Importação de contatos usando o excel - 151": the column map, the first
// data row, the sheet shown beside the map, and "PROCESSA".
class TRepForDet151 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet151(QWidget* parent = nullptr);
    ~TRepForDet151() override;

    int AbrExe = 0; // 1 once "MOSTRA PLANILHA" has run
    QString Par;

    QLabel* TitleLabel = nullptr;
    QTableView* DBGrid1 = nullptr;     // the column map
    QLineEdit* Inicio = nullptr;       // first data row
    QPushButton* MostraPlanilhaButton = nullptr; // "MOSTRA PLANILHA"
    QPushButton* Processa = nullptr;   // "PROCESSA"
    SheetPanel* MostraPlanilha = nullptr; // the sheet panel
    QTableView* StringGrid1 = nullptr;
    QPushButton* Fecha = nullptr;      // "FECHA"

    // Chooses the workbook (the file dialog by default).
    std::function<QString()> chooseFile;

    ContactImport& import() { return import_; }
    ColumnMapModel* mapModel() const { return mapModel_; }
    const sheet::SheetGrid& sheetGrid() const;

    // Reads the workbook into the sheet grid and shows the panel; false (after the reader's
    // message) when it cannot be read.
    bool OpenWorkbook(const QString& path);

    void SpeedButton2Click();      // "MOSTRA PLANILHA"
    void SpeedButton1Click();      // "FECHA"
    void SpeedButtonCancelaClick(); // "PROCESSA"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSheetPanel();
    ContactImport import_;
    ColumnMapModel* mapModel_ = nullptr;
};
