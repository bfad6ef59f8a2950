#pragma once
#include "registries/products/product_detail_window.h"

#include <QList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

// "Associa côres  ao produto - 035": the colours of the product at QPro's current row
// (QCorPro), picked from the colour registry or typed.
class TRepForDet035 : public ProductDetailFormWindow {
    Q_OBJECT
public:
    explicit TRepForDet035(QWidget* parent = nullptr);

    QLineEdit* Codigo = nullptr;
    QLineEdit* Descricao = nullptr;
    QPushButton* SpeedButton3 = nullptr; // F2
    QWidget* TelaCon = nullptr;
    QListWidget* LBCON = nullptr;
    QTableView* DBGrid100 = nullptr;
    int Cod = 0;
    QList<int> VCon;

    void ResetColourEntry();
    void CodigoExit();
    void ShowColourList();
    void PickColourFromList();
    void CloseColourList();
    void GravaClick() override;
    void SelecionaClick() override;
    void EliminaClick() override;

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reopen(bool ordered);
    void holdShown(); // the row read just shown in the fields, loaded for GRAVA
};
