#pragma once
#include "orders/windows/order_finish_panels.h"
#include "orders/store/order_complement.h"

#include <QList>
#include <functional>

class QPushButton;
class QTableWidget;

// "Rateio de comissão" (TelRatCom): the order's commission shared among the active sellers,
// typed in the grid and stored as the panel closes.
class CommissionSplitPanel : public FinishFloatingPanel {
    Q_OBJECT
public:
    // `order` is the order shown as it stands when asked; closed, the focus goes to `returnTo`.
    CommissionSplitPanel(QWidget* parent, std::function<int()> order, QWidget* returnTo);

    // The sellers and their stored shares, the panel at `at` (its parent's coordinates).
    void open(const QPoint& at);
    // The shares typed stored, the panel closed.
    void closePanel();
    void takeKeys(KeyTable& keys) override;
    QList<QWidget*> watched() const override;

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* SpeedButton35 = nullptr;

private:
    std::function<int()> order_;
    CommissionSplit split_;
    QList<CommissionShare> shares_;
};
