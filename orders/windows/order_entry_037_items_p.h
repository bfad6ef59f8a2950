#pragma once
// The items page's controls and the action panel's key preview: the page's own, reached by
// no other class (tests and the accessibility tree find the controls by object name).
#include "orders/windows/order_entry_037_items_buttons.h"
#include "orders/windows/order_entry_037_items_lines.h"
#include "orders/windows/order_entry_037_items_panels.h"
#include "orders/windows/order_entry_037_items_sizes.h"
#include "orders/windows/order_entry_037_items_suggestions.h"

#include <QObject>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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
    std::unique_ptr<ItemSizeEdits> sizes; // T1..T15 under T1C..T15C
    QPushButton* GravaItem = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton12 = nullptr;
    QPushButton* DesMulAll = nullptr;
    QLabel *LPreco = nullptr, *EmbL = nullptr, *ValLiqUni = nullptr, *ValLiqUniSI = nullptr;
    QLabel *TotPedItem2 = nullptr, *LMosQtd2 = nullptr;
    std::array<QLabel*, 4> UltPed{};
    // the products listed as the code is typed, with the colours of the current one
    ProductSuggestionList* suggestions = nullptr;
    // the order's lines
    std::unique_ptr<OrderLinesList> lines;
    QPlainTextEdit* ComDes = nullptr;
    QLabel* Image2 = nullptr;
    // the page buttons and the quick-entry lists' buttons
    std::unique_ptr<ItemsPageButtons> buttons;
    // the floating panels: "ITEM JÁ LANÇADO", the multiple discounts, the entry switches
    ItemActionPanel* TelaAcao = nullptr;
    ItemDiscountPanel* TelaPerMul = nullptr;
    ItemAdjustPanel* TelaAjuste = nullptr;
};
