#pragma once
#include "orders/windows/order_finish_panels.h"
#include "orders/store/order_wide_discounts.h"

#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// A floating list of order-wide discounts on the finish page: the percentage typed, "Grava",
// the list, "Deleta" and the way back. It stores and deletes its rows itself through the
// reads and writes it is given; the page says what a change means to the order.
class OrderWideDiscountList : public FinishFloatingPanel {
    Q_OBJECT
public:
    // The object names of the panel and its controls, the list's key title and the way back's caption.
    struct Names {
        const char *frame, *percent, *store, *list;
        QString keyTitle;
        const char *remove, *back;
        QString backCaption;
    };
    // The list's rows of the order shown, as it stands when asked.
    struct Rows {
        std::function<int()> order;
        std::function<QList<OrderWideDiscount>()> read;
        std::function<void(Money)> add;
        std::function<void(int key)> remove;
        std::function<void()> none; // the list read without rows
    };
    // Closed, the focus goes back to `returnTo`.
    OrderWideDiscountList(QWidget* parent, const Names& names, QWidget* returnTo, Rows rows);

    // The rows in the grid, the last one current.
    void refresh();
    // The percentage typed added; the field keeps the focus.
    void addTyped();
    // The grid's current row deleted.
    void deleteCurrent();
    void closePanel();
    void takeKeys(KeyTable& keys) override;
    QList<QWidget*> watched() const override;

    QLineEdit* percent = nullptr;
    QPushButton* store = nullptr;
    QTableWidget* list = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* back = nullptr;

signals:
    // A row was added or deleted: the order awaits its calculation.
    void changed();

private:
    // A change of the list, then the pending mark; a refusal is shown.
    void change(const std::function<void()>& step);

    Rows rows_;
};
