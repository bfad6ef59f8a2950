/*
 * Shows an order's discounts in a floating panel and adds or deletes them through the functions
 * handed in as rows_. Both edits take the same path: change() runs the write and emits changed()
 * if it succeeds, then refresh() reads the list again, so the grid shows what is stored and not
 * what was typed. The first column holds each row's key as text, and a deletion takes the key from
 * there.
 */
#include "orders/windows/order_finish_discount_list.h"

#include "data/db_error.h"
#include "orders/calc/order_arith.h"
#include "orders/windows/key_table.h"
#include "orders/windows/order_finish_panels.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

OrderWideDiscountList::OrderWideDiscountList(QWidget* parent, const Names& n, QWidget* returnTo, Rows rows)
    : FinishFloatingPanel(parent, n.frame, returnTo), rows_(std::move(rows))
{
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Desconto(%)"), this));
    percent = FormWidgets::numberEdit(this, n.percent, 12, true);
    l->addWidget(percent);
    store = FormWidgets::button(this, n.store, QStringLiteral("Grava"));
    l->addWidget(store);
    list = FinishPanels::grid(this, n.list, {n.keyTitle, QStringLiteral("PERCENTUAL")});
    l->addWidget(list);
    remove = FormWidgets::button(this, n.remove, QStringLiteral("Deleta"));
    back = FormWidgets::button(this, n.back, n.backCaption);
    l->addWidget(remove);
    l->addWidget(back);
    connect(store, &QPushButton::clicked, this, &OrderWideDiscountList::addTyped);
    connect(remove, &QPushButton::clicked, this, &OrderWideDiscountList::deleteCurrent);
    connect(back, &QPushButton::clicked, this, &OrderWideDiscountList::closePanel);
}

void OrderWideDiscountList::refresh()
{
    // Emptied ahead of the read, so a read that fails does not leave earlier rows on show.
    list->setRowCount(0);
    bool any = true; // unread (and said): not taken for a list without rows
    runUserAction([&] {
        const auto rows = rows_.read();
        list->setRowCount(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            list->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].key)));
            list->setItem(i, 1, new QTableWidgetItem(FinishPanels::percentText(rows[i].percent)));
        }
        // With three rows read, row 2 becomes current, and that is the one "Deleta" would act on
        // next.
        if (!rows.isEmpty())
            list->setCurrentCell(int(rows.size()) - 1, 0);
        any = !rows.isEmpty();
    });
    if (!any && rows_.none)
        rows_.none();
}

// A DbError from the step skips changed() and is shown instead. It goes no further, so the callers
// refresh the list either way.
void OrderWideDiscountList::change(const std::function<void()>& step)
{
    try {
        step();
        emit changed();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderWideDiscountList::addTyped()
{
    if (percent->text().trimmed().isEmpty() || rows_.order() == 0) {
        percent->setFocus();
        return;
    }
    // a discount is a number from 0 to 100: anything else is said and nothing stored
    if (const QString bad = OrderArith::percentRefusal(percent->text(), FormWidgets::captionOf(percent)); !bad.isEmpty()) {
        ShowMessageForm(bad);
        percent->setFocus();
        return;
    }
    // The dereference relies on percentRefusal() having accepted this same text just above.
    const Money p = *OrderArith::parseTyped(percent->text());
    change([&] { rows_.add(p); });
    refresh();
    percent->setFocus();
}

void OrderWideDiscountList::deleteCurrent()
{
    const int r = list->currentRow();
    if (r < 0 || !list->item(r, 0))
        return;
    // The key is parsed back from the cell, so column 0 must stay a plain integer: "1024" reads as
    // 1024, while a grouped "1.024" would give 0.
    change([&] { rows_.remove(list->item(r, 0)->text().toInt()); });
    refresh();
}

void OrderWideDiscountList::closePanel()
{
    hide();
    returnTo_->setFocus();
}

// Enter in the percentage only moves on to the button and stores nothing. Escape steps back the
// same way, from the button to the field and from the field out of the panel.
void OrderWideDiscountList::takeKeys(KeyTable& keys)
{
    keys.take(percent, {Qt::Key_Escape}, [this] { closePanel(); });
    keys.take(percent, {Qt::Key_Return, Qt::Key_Enter}, [this] { store->setFocus(); });
    keys.take(store, {Qt::Key_Escape}, [this] { percent->setFocus(); });
}

QList<QWidget*> OrderWideDiscountList::watched() const { return {percent, store}; }
