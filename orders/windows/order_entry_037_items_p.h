#pragma once
// The items page's controls and the action panel's key preview: the page's own, reached by
// no other class (tests and the accessibility tree find the controls by object name).
#include "orders/windows/order_entry_037_items_panels.h"

#include <QObject>
#include <array>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

// The window's key preview of "ITEM JÁ LANÇADO": while the panel is open a key typed anywhere
// else in the window goes to its "Confirma", once; keys inside the panel are the panel's own.
class ItemActionKeyPreview : public QObject {
public:
    ItemActionKeyPreview(QWidget* window, QFrame* panel, QPushButton* confirm);
    // Keys handed to "Confirma" so far.
    int forwarded() const { return forwarded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QFrame* panel_;
    QPushButton* confirm_;
    bool forwarding_ = false;
    int forwarded_ = 0;
};

struct OrderItemsPageControls {
    // item fields
    QLineEdit* COD_DA_FABRICA = nullptr;
    QLineEdit *DesP = nullptr, *CorP = nullptr, *ReferenciaItem = nullptr, *Unidade = nullptr;
    QLineEdit *ValDig = nullptr, *PercIpi = nullptr, *SubTri = nullptr, *Desconto = nullptr, *ValLiqDis = nullptr;
    std::array<QLineEdit*, 15> T{};
    std::array<QPushButton*, 15> TC{};
    QPushButton* GravaItem = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton12 = nullptr;
    QPushButton* DesMulAll = nullptr;
    QLabel *LPreco = nullptr, *EmbL = nullptr, *ValLiqUni = nullptr, *ValLiqUniSI = nullptr;
    QLabel *TotPedItem2 = nullptr, *LMosQtd2 = nullptr;
    std::array<QLabel*, 4> UltPed{};
    QTableWidget* DbGridMosraProximo = nullptr;
    QHBoxLayout* suggestions_ = nullptr; // its row, which takes room only while it shows
    QTableView* DBGridItem = nullptr; // over linesModel_
    QPushButton* DeleteItem = nullptr;
    QPlainTextEdit* ComDes = nullptr;
    QLabel* Image2 = nullptr;
    // page buttons
    QPushButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton22 = nullptr;
    QPushButton *SpeedButton31 = nullptr, *SpeedButton21 = nullptr;
    // the quick-entry panels' buttons: "MAIS VENDIDOS", "LANÇAMENTOS", "PREÇO GRUPO", "DO EXCEL"
    QPushButton *SpeedButton69 = nullptr, *SpeedButton88 = nullptr, *SpeedButton83 = nullptr, *SpeedButton43 = nullptr;
    // colours of the product under the product list's cursor
    QFrame* TelAss = nullptr;
    QTableWidget* DBGrCorPro = nullptr;
    // the floating panels: "ITEM JÁ LANÇADO", the multiple discounts, the entry switches
    ItemActionPanel* TelaAcao = nullptr;
    ItemDiscountPanel* TelaPerMul = nullptr;
    ItemAdjustPanel* TelaAjuste = nullptr;
    QCheckBox* Agilizar = nullptr;
    QToolButton *Man = nullptr, *Lei = nullptr;

};
