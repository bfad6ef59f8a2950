#pragma once
#include "orders/windows/order_finish_panels.h"
#include <QList>
#include <functional>

class OrderWideDiscounts;
class OrderWideDiscountList;
class QLineEdit;
class QPushButton;

// "PERC.AJUSTES" (PanPerPDPF): the order's invoiced share PD, the PF share the rest, each with
// its list of discounts (PanDesNF) beside it. It reads and stores the share and its lists
// itself; the page places nothing and only hears that the order changed.
class InvoicedSharePanel : public FinishFloatingPanel {
    Q_OBJECT
public:
    // `order` is the order shown as it stands when asked; closed, the focus goes to `returnTo`.
    InvoicedSharePanel(QWidget* parent, OrderWideDiscounts& discounts, std::function<int()> order, QWidget* returnTo);

    // The stored share shown, over the fields' visible part from x on; an unread share leaves
    // it closed.
    void open(int x);
    void closePanel();
    // The share typed stored (0 to 100 %); a changed share awaits the calculation.
    void leaveShare();
    // The list of PD (1) or PF (2) opened beside the share.
    void chooseKind(int tipo);
    void addDiscount();
    void deleteDiscount();
    void takeKeys(KeyTable& keys) override;
    QList<QWidget*> watched() const override;

    QLineEdit* PerNf = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *SaiPerPDPF = nullptr;
    OrderWideDiscountList* PanDesNF = nullptr; // the list of the kind chosen

signals:
    // The share or one of its lists changed: the order awaits its calculation.
    void changed();

private:
    OrderWideDiscounts& discounts_;
    std::function<int()> order_;
    int TipoPDPF = 1;
};
