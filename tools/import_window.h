#pragma once
#include "registries/excel_import.h"
#include "ui/styled_window.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

// What the three import windows of this folder share: the title, the column map with the
// first data row, the sheet shown beside it, "MOSTRA PLANILHA", "FECHA" and "PROCESSA". Each
// window adds its own fields above the map and its buttons beside "PROCESSA", and runs its
// import from process().
class ToolsImportWindow : public StyledWindow {
    Q_OBJECT
public:
    int AbrExe = 0; // 1 once "MOSTRA PLANILHA" has run

    QLabel* TitleLabel = nullptr;
    QTableView* DBGrid1 = nullptr; // the column map
    QLineEdit* Inicio = nullptr;
    QPushButton* MostraPlanilhaButton = nullptr;
    QPushButton* Processa = nullptr; // "PROCESSA"
    SheetPanel* MostraPlanilha = nullptr;
    QTableView* StringGrid1 = nullptr;
    QPushButton* Fecha = nullptr;

    // Chooses the workbook (the open dialog, .xls and .xlsx, by default).
    std::function<QString()> chooseFile;

    ColumnMapModel* mapModel() const { return mapModel_; }
    // Reads the workbook into the sheet grid and shows it; false (said) when unreadable.
    bool OpenWorkbook(const QString& path);
    void SpeedButton2Click();       // "MOSTRA PLANILHA"
    void SpeedButton1Click();       // "FECHA"
    void SpeedButtonCancelaClick(); // "PROCESSA"

protected:
    ToolsImportWindow(const char* name, const QString& title, QWidget* parent);
    // Built by the subclass's constructor, in this order: its fields, then finish() with its
    // map and the buttons that go beside "PROCESSA".
    QVBoxLayout* fieldsArea() const { return fields_; }
    void finish(ExcelColumnMap& map, const QList<QPushButton*>& buttons = {});
    // The sheet to import: the one shown, or (none shown yet) the one chosen now.
    const sheet::SheetGrid* sheetForRun();
    // The import itself, with "PROCESSA" disabled meanwhile.
    virtual void process() = 0;
    // Adds the map rows that are missing (every activation).
    virtual void ensureMap() = 0;
    void showEvent(QShowEvent* event) override;
    // The button shows the row being imported, the window kept painting.
    void showProgress(const QString& text);

private:
    ColumnMapModel* mapModel_ = nullptr;
    QVBoxLayout* fields_ = nullptr;
    QVBoxLayout* left_ = nullptr;
    QHBoxLayout* body_ = nullptr;
    int shown_ = 0;
};
