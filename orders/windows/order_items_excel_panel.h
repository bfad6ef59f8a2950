#pragma once
#include "orders/service/order_items_excel_import.h"

#include <QFrame>
#include <functional>
#include <memory>

class ColumnMapModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class SheetGridModel;

// "Parâmetro do excel" (TelaExcel): the column map, the first row and the duplicates switch,
// the sheet shown on request, and the import. The error workbook stays with the panel, so the
// refused rows of every import in the window's life go into one workbook.
class ExcelImportPanel : public QFrame {
    Q_OBJECT
public:
    explicit ExcelImportPanel(QWidget* host);

    void open(const ItemPanelContext& ctx); // "DO EXCEL"
    void MostraPlanilhaClick();            // "MOSTRA PLANILHA"
    void FechaClick();                     // "FECHA"
    void CancelaClick();                   // "CANCELA"
    ExcelItemImport::Outcome ProcessaClick(); // "PROCESSA"

    // The workbook the user picks; empty when cancelled (tests put their own here).
    std::function<QString(QWidget*)> chooseFile;

    QTableView* DBGrid3 = nullptr;
    QLineEdit* Inicio = nullptr;
    QCheckBox* EmDup = nullptr;
    QPushButton *Processa = nullptr, *MostraPlanilhaButton = nullptr, *Cancela = nullptr, *Fecha = nullptr;
    QFrame* MostraPlanilha = nullptr;
    QTableView* StringGrid1 = nullptr;
    int AbrExe = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class SheetRead { Read, NoneChosen, Failed };
    SheetRead loadSheet();
    ItemPanelContext ctx_;
    ExcelErrorBook errors_;
    std::unique_ptr<ExcelItemImport> import_;
    ColumnMapModel* mapModel_ = nullptr;
    SheetGridModel* sheetModel_ = nullptr;
    sheet::SheetGrid grid_;
};

// "DO EXCEL" of the items page.
void openExcelItemImport(QWidget* host, const ItemPanelContext& ctx);
