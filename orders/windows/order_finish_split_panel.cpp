/*
 * Shows an order's commission split as an editable grid and writes it back on closing. open()
 * loads one share per row into shares_, and closePanel() reads column 1 back into the same
 * entries, so row i and shares_[i] must stay paired between the two calls. The order is asked from
 * order_ anew for the load and for the store. A database error ends in a message.
 */
#include "orders/windows/order_finish_split_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/store/order_finish_store.h"
#include "orders/windows/key_table.h"
#include "orders/windows/order_finish_panels.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CommissionSplitPanel::CommissionSplitPanel(QWidget* parent, std::function<int()> order, QWidget* returnTo)
    : FinishFloatingPanel(parent, "TelRatCom", returnTo), order_(std::move(order)), split_(*DMTab)
{
    auto* rl = new QVBoxLayout(this);
    DBGrid1 = FinishPanels::grid(this, "DBGrid1", {QStringLiteral("Vendedor"), QStringLiteral("Percentual")});
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    rl->addWidget(DBGrid1);
    SpeedButton35 = FormWidgets::button(this, "SpeedButton35", QStringLiteral("Sair"));
    SpeedButton35->setToolTip(QStringLiteral("Retorna à tela final"));
    rl->addWidget(SpeedButton35);
    resize(420, 300);
    connect(SpeedButton35, &QPushButton::clicked, this, &CommissionSplitPanel::closePanel);
}

void CommissionSplitPanel::open(const QPoint& at)
{
    try {
        shares_ = split_.load(order_());
    } catch (const DbError& e) {
        // An unread split stops here: the grid is not refilled and the panel is not opened.
        ShowMessageForm(e.logged());
        return;
    }
    DBGrid1->setRowCount(int(shares_.size()));
    for (int i = 0; i < shares_.size(); ++i) {
        auto* label = new QTableWidgetItem(shares_[i].label);
        // Only the percentage may be typed; the grid's edit triggers would otherwise open the
        // seller's name as well.
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(i, 0, label);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(FinishPanels::percentText(shares_[i].percent)));
    }
    FloatingPanel::open(this, at, DBGrid1);
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 1);
}

void CommissionSplitPanel::closePanel()
{
    hide();
    for (int i = 0; i < shares_.size() && i < DBGrid1->rowCount(); ++i)
        shares_[i].percent = DBGrid1->item(i, 1) ? OrderFinishStore::typedNumber(DBGrid1->item(i, 1)->text()) : Money();
    try {
        split_.store(order_(), shares_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    returnTo_->setFocus();
}

void CommissionSplitPanel::takeKeys(KeyTable& keys)
{
    // Enter goes one row down and stays on the last: with 3 rows, row 2 gives qMin(3, 2), so 2
    // again.
    keys.take(DBGrid1, {Qt::Key_Return, Qt::Key_Enter},
              [this] { DBGrid1->setCurrentCell(qMin(DBGrid1->currentRow() + 1, DBGrid1->rowCount() - 1), 1); });
}

QList<QWidget*> CommissionSplitPanel::watched() const { return {DBGrid1}; }
