#pragma once
#include "ui/row_merge.h"
#include "ui/styled_window.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class SharedQueryModel;

// "Associa côres  ao produto - 035": the colours of the product at QPro's current row
// (QCorPro), picked from the colour registry or typed.
class TRepForDet035 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet035(QWidget* parent = nullptr);

    QLabel* Lp = nullptr;
    QLineEdit* Codigo = nullptr;
    QLineEdit* Descricao = nullptr;
    QPushButton* SpeedButton3 = nullptr; // F2
    QPushButton* Grava = nullptr;
    QWidget* TelaCon = nullptr;
    QListWidget* LBCON = nullptr;
    QTableView* DBGrid100 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // SELECIONA
    QPushButton* SpeedButton12 = nullptr; // ELIMINA REGISTRO
    int Cod = 0;
    int ErroGra = 0;
    int Key2 = 0;
    int JaFez = 0;
    QList<int> VCon;

    void ResetColourEntry();
    void CodigoExit();
    void ShowColourList();
    void PickColourFromList();
    void CloseColourList();
    void GravaClick();
    void SelecionaClick();
    void EliminaClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reopen(bool ordered);
    bool findNumber(int number);
    SharedQueryModel* model_ = nullptr;
    LoadedRow shown_; // the colour row loaded for change: GRAVA is saved against it
    void holdShown(); // the row read just shown in the fields, as shown_
};
