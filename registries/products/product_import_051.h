/*
 * Declares a window that exposes its widgets as public pointers and keeps the column map private.
 * The header checks answer with a bool, so a caller can stop when one refuses, and the click
 * handlers are plain public methods that can be run without a click. The map belongs to map_, and
 * columnMap() lends it out for reading.
 */
#pragma once
#include "registries/excel_import.h"
#include "ui/styled_window.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class ProgressStrip;

// "Importação de produtos usando o excel - 051": a company's column map, the sheet and the
// import run of ProductImport.
class TRepForDet051 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet051(QWidget* parent = nullptr);
    ~TRepForDet051() override;

    int CodRep = 0;
    int AbrExe = 0;

    QLineEdit* CodigoRep = nullptr;
    QLabel* LR = nullptr;
    QPushButton* F2Rep = nullptr;
    QLineEdit* CodCla = nullptr;
    QLabel* LC = nullptr;
    QPushButton* F2Cla = nullptr;
    QLineEdit* Colecao = nullptr;
    QPushButton* F2Col = nullptr;
    QCheckBox* Ig = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLineEdit* Inicio = nullptr;
    QPushButton* Processa = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "MOSTRA PLANILHA"
    QPushButton* LimpaDados = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;
    SheetPanel* MostraPlanilha = nullptr;
    QTableView* StringGrid1 = nullptr;
    QPushButton* Fecha = nullptr;
    QWidget* TelaCon = nullptr;
    QListWidget* GridCon = nullptr;
    QPushButton* Seleciona = nullptr;
    QPushButton* Cancela = nullptr;

    // Empty until it is assigned. Calling an empty std::function throws std::bad_function_call, so
    // it has to be tested first.
    std::function<QString()> chooseFile;
    bool OpenWorkbook(const QString& path);
    // Null while map_ is empty. The window keeps ownership: do not delete the pointer or hold it
    // after the window is gone.
    const ExcelColumnMap* columnMap() const { return map_.get(); }

    // The header fields' leave checks; false: refused (said, the focus back).
    bool CodigoRepExit();
    bool CodClaExit();
    void ShowImportCollectionList();
    void PickImportCollection();
    void SpeedButton2Click();
    void FechaClick();
    void LimpaDadosClick();
    void ProcessaClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool ValidateImportCompany();
    bool ValidateImportClass();
    void EnsureProductColumnMap();
    void companyLookup();
    bool classLookup(); // false: no company to look in
    int Key2 = 0;
    // Freed before the QObject base deletes the child objects, so a child must not read the map in
    // its own destructor.
    std::unique_ptr<ExcelColumnMap> map_;
    ColumnMapModel* mapModel_ = nullptr;
};
