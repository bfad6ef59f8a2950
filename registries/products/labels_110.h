#pragma once
#include "registries/products/label_sheet.h"
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class ProgressStrip;

// "Gera código de barra - 110": label sheets of 5 x 13 labels for chosen products.
class TRepForDet110 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet110(QWidget* parent = nullptr);

    int CodRepFil = 0;
    int CodClaFil = 0;
    QString ColFil;

    QPushButton* SpeedButton22 = nullptr; // company
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;  // class
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton6 = nullptr;  // collection
    QPushButton* SpeedButton7 = nullptr;
    QPushButton* SpeedButton5 = nullptr;  // "F2": reference list
    QPushButton* SpeedButton16 = nullptr; // "SELECIONAR"
    QPushButton* SpeedButton17 = nullptr; // "CANCELAR"
    QPushButton* MandaImprimir = nullptr;
    QPushButton* SpeedButton4 = nullptr;  // "LIMPA"
    QPushButton* Executa2 = nullptr;
    QLabel* FRep = nullptr;
    QLabel* FCla = nullptr;
    QLabel* FCol = nullptr;
    QLabel* DesP = nullptr;
    QLineEdit* Referencia = nullptr;
    QLineEdit* NumVaz = nullptr;
    QLineEdit* COD_DA_FABRICA = nullptr;
    QPlainTextEdit* MemoAImprimir = nullptr;
    QTableWidget* DbGridMosraProximo2 = nullptr;
    QWidget* TelaCon = nullptr;
    QListWidget* GridCon = nullptr;
    ProgressStrip* ActivityIndicator2 = nullptr;

    void SpeedButton22Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton5Click();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SearchProductsByCode();
    void MandaImprimirClick();
    void SpeedButton4Click();
    // Builds the list and previews the sheet; returns the list printed.
    LabelList Executa2Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool needCompany();
};
