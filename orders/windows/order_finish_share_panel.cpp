/*
 * Edits an order's share percentage and, beside it, the discount list of one of two kinds. Opening
 * loads the stored share, leaving the field checks and stores it, and choosing a kind shows that
 * kind's list. The order number is asked for again at each read or write, so nothing here holds on
 * to an earlier order.
 */
#include "orders/windows/order_finish_share_panel.h"

#include "data/db_error.h"
#include "orders/calc/order_arith.h"
#include "orders/store/order_wide_discounts.h"
#include "orders/windows/key_table.h"
#include "orders/windows/order_finish_discount_list.h"
#include "orders/windows/order_finish_panels.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

InvoicedSharePanel::InvoicedSharePanel(QWidget* parent, OrderWideDiscounts& discounts, std::function<int()> order,
                                       QWidget* returnTo)
    : FinishFloatingPanel(parent, "PanPerPDPF", returnTo), discounts_(discounts), order_(std::move(order))
{
    auto* pl = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("PERC.AJUSTES"), this));
    left->addWidget(new QLabel(QStringLiteral("Percendutal PD  para DM"), this));
    PerNf = FormWidgets::numberEdit(this, "PerNf", 12, true);
    left->addWidget(PerNf);
    BitBtn1 = FinishPanels::button(this, left, "BitBtn1", QStringLiteral("DM   PD"));
    BitBtn2 = FinishPanels::button(this, left, "BitBtn2", QStringLiteral("DM   PF"));
    SaiPerPDPF = FinishPanels::button(this, left, "SaiPerPDPF", QStringLiteral("Sair"));
    pl->addLayout(left);
    OrderWideDiscountList::Rows rows;
    // Taken from the member, because the constructor's parameter has already been moved from. The
    // callbacks below read TipoPDPF when they run, so one list widget serves both kinds.
    rows.order = order_;
    rows.read = [this] { return discounts_.shareList(order_(), TipoPDPF); };
    rows.add = [this](Money p) { discounts_.addShare(order_(), TipoPDPF, p); };
    rows.remove = [this](int key) { discounts_.removeShare(order_(), key); };
    PanDesNF = new OrderWideDiscountList(this, {"PanDesNF", "PerNfLan", "Button1", "DBGrid8", QStringLiteral("ID"),
                                                "SpeedButton75", "SpeedButton74", QStringLiteral("Sair")},
                                         PerNf, rows);
    pl->addWidget(PanDesNF);
    resize(520, 320);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { chooseKind(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { chooseKind(2); });
    connect(SaiPerPDPF, &QPushButton::clicked, this, &InvoicedSharePanel::closePanel);
    connect(PanDesNF, &OrderWideDiscountList::changed, this, &InvoicedSharePanel::changed);
}

void InvoicedSharePanel::open(int x)
{
    // an unread share is no share of 0: the panel stays closed
    const std::optional<Money> read = runUserStep([&] { return discounts_.share(order_()); });
    if (!read)
        return;
    const Money share = *read;
    if (!share.isZero()) {
        const auto cap = OrderWideDiscounts::shareCaptions(share, 3);
        BitBtn1->setText(cap.first);
        BitBtn2->setText(cap.second);
    }
    // Up to ten significant digits without trailing zeros, so a share of 12.5 shows as "12,5".
    PerNf->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(share.toDouble(), 'g', 10));
    PanDesNF->hide();
    FinishPanels::showInView(this, x);
    PerNf->setFocus();
}

void InvoicedSharePanel::closePanel()
{
    PanDesNF->hide();
    hide();
    // Focus is set after hiding, since Qt moves it elsewhere by itself when the focused widget
    // disappears.
    returnTo_->setFocus();
}

// Text that is no number returns before the captions are touched. From there on they stay blank
// unless the share is stored, so a refused value or a failed write leaves both buttons without
// text.
void InvoicedSharePanel::leaveShare()
{
    const std::optional<Money> typed = OrderArith::parseTyped(PerNf->text());
    if (!typed) {
        ShowMessageForm(OrderArith::badNumberMessage(FormWidgets::captionOf(PerNf), PerNf->text()));
        PerNf->setFocus();
        return;
    }
    const Money share = *typed;
    BitBtn1->setText(QString());
    BitBtn2->setText(QString());
    // Both ends are accepted: 0 and 100 pass, 100.01 and -1 are refused.
    if (share > Money::fromInt(100) || share < Money()) {
        Messages::plain(QStringLiteral("Percentual Inváligo"));
        PerNf->setFocus();
        return;
    }
    try {
        // The stored share is compared before it is overwritten, so leaving the field with the
        // same value signals no change, though it is still written.
        if (discounts_.share(order_()) != share)
            emit changed();
        discounts_.storeShare(order_(), share);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    const auto cap = OrderWideDiscounts::shareCaptions(share, 0);
    BitBtn1->setText(cap.first);
    BitBtn2->setText(cap.second);
}

void InvoicedSharePanel::chooseKind(int tipo)
{
    // Set before the refresh, because the list's read callback filters by this kind: 1 from
    // BitBtn1, 2 from BitBtn2.
    TipoPDPF = tipo;
    PanDesNF->show();
    PanDesNF->percent->setFocus();
    PanDesNF->refresh();
}

void InvoicedSharePanel::addDiscount() { PanDesNF->addTyped(); }

void InvoicedSharePanel::deleteDiscount() { PanDesNF->deleteCurrent(); }

// Escape goes back one step at a time: from either kind button to the percentage, and from there
// out of the panel.
void InvoicedSharePanel::takeKeys(KeyTable& keys)
{
    keys.take(PerNf, {Qt::Key_Escape}, [this] { closePanel(); });
    for (QPushButton* b : {BitBtn1, BitBtn2})
        keys.take(b, {Qt::Key_Escape}, [this] { PerNf->setFocus(); });
    PanDesNF->takeKeys(keys);
}

QList<QWidget*> InvoicedSharePanel::watched() const { return QList<QWidget*>{PerNf, BitBtn1, BitBtn2} + PanDesNF->watched(); }
