#pragma once
#include "platform/sheet/xlsx_writer.h"
#include "registries/products/class_assignment.h"
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ProgressStrip;

// "Associa classe dos produtos ao pedidos - 173": the class of the product rewritten into the
// items of a company's orders of one collection or of a period up to today.
class TRepForDet173 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet173(QWidget* parent = nullptr);

    int CodRepFil = 0;
    QString CodColFil11;
    // The check workbook, kept while the window lives.
    bool JaIniciouExcel = false;
    bool FezExcel = false;
    int L = 0;
    int C = 0;

    QPushButton* SpeedButton22 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton9 = nullptr;
    QPushButton* SpeedButton12 = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "VERIFICAR ERRO"
    QPushButton* Executa = nullptr;      // "PROCESSA"
    QLabel* FRep = nullptr;
    QLabel* FCol1 = nullptr;
    QLabel* LDatIni = nullptr;
    QLineEdit* DatIni = nullptr;
    QLineEdit* DatFin = nullptr;
    QLabel* LPed = nullptr;
    QLabel* LCor = nullptr;
    ProgressStrip* Progresso = nullptr;

    void SpeedButton22Click();
    void SpeedButton1Click();
    void SpeedButton9Click();
    void SpeedButton12Click();
    void ExecutaClick();
    // Returns the check workbook shown; empty when no row was written.
    QString CheckOrderItemProducts();

    const sheet::XlsxWriter& checkWorkbook() const { return excel_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<ClassAssignmentSelection> selection();
    void WriteItemErrorRow(const AssignedItem& item);
    void setRunning(bool on);
    // The run's steps shown: the order and item numbers, the progress strip advanced.
    void showSteps(ClassAssignment& run);
    sheet::XlsxWriter excel_;
};
