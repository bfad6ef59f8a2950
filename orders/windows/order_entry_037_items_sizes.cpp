/*
 * Lays out fifteen caption buttons over fifteen edits and switches which of them show for the
 * product at hand. Index k means the same size in both arrays and in the lists passed in or
 * returned, so position alone ties a caption to its quantity. The two calls that choose what shows
 * hide everything first, and hiding keeps the text, which is why typed() blanks hidden edits
 * itself.
 */
#include "orders/windows/order_entry_037_items_sizes.h"
#include "orders/windows/order_entry_037_items_fields.h"

#include "orders/calc/order_items_sizes.h"
#include "ui/form_widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace order037items;

ItemSizeEdits::ItemSizeEdits(QWidget* page, QVBoxLayout* outer)
{
    auto* sizes = new QGridLayout;
    outer->addLayout(sizes);
    for (int k = 0; k < kSizes; ++k) {
        TC[k] = FormWidgets::button(page, qPrintable(QStringLiteral("T%1C").arg(k + 1)), QString(), false);
        T[k] = FormWidgets::edit(page, qPrintable(QStringLiteral("T%1").arg(k + 1)), 8);
        numberOnly(T[k], k == 0);
        // the size's edit gives its column its width, whatever its caption says
        TC[k]->setSizePolicy(QSizePolicy::Ignored, TC[k]->sizePolicy().verticalPolicy());
        TC[k]->setMaximumWidth(56);
        T[k]->setMaximumWidth(56);
        keepsPlace(TC[k]);
        keepsPlace(T[k]);
        sizes->addWidget(TC[k], 0, k);
        sizes->addWidget(T[k], 1, k);
    }
}

void ItemSizeEdits::hideAll()
{
    for (int k = 0; k < kSizes; ++k) {
        T[k]->hide();
        TC[k]->hide();
    }
}

// Takes at most kSizes captions, since k indexes the arrays directly. A null or absent start entry
// leaves the edit's text alone: three captions with start {"2", null} write 2 in T1 and keep T2
// and T3 as they were.
void ItemSizeEdits::showGrid(const QStringList& captions, const QStringList& start)
{
    hideAll();
    for (int k = 0; k < captions.size(); ++k) {
        TC[k]->setText(captions[k]);
        TC[k]->show();
        T[k]->show();
        if (k < start.size() && !start[k].isNull())
            T[k]->setText(start[k]);
    }
}

void ItemSizeEdits::showQuantityOnly()
{
    hideAll();
    TC[0]->setText(QStringLiteral("QTD."));
    TC[0]->show();
    T[0]->show();
}

void ItemSizeEdits::clear()
{
    for (QLineEdit* e : T)
        e->clear();
}

// Needs an entry for each of the fifteen edits, nullopt included. Visibility is left as it is.
void ItemSizeEdits::showBack(const QList<std::optional<QString>>& back)
{
    for (int k = 0; k < kSizes; ++k)
        if (back[k])
            T[k]->setText(*back[k]);
}

QStringList ItemSizeEdits::typed() const
{
    QStringList edits;
    // isVisibleTo() asks whether the edit would show if its parent did, so quantities still count
    // while the page itself is off screen.
    for (QLineEdit* e : T)
        edits << (e->isVisible() || e->isVisibleTo(e->parentWidget()) ? e->text() : QString());
    return edits;
}

bool ItemSizeEdits::anyQuantity() const
{
    bool any = false;
    for (QLineEdit* e : T) {
        const std::optional<Money> q = SizeGrid::amount(e->text());
        any = any || !q || !q->isZero(); // one that does not read is refused as it is left
    }
    return any;
}

QLineEdit* ItemSizeEdits::firstOpen() const
{
    for (QLineEdit* e : T)
        if (e->isVisibleTo(e->parentWidget()) && e->isEnabled())
            return e;
    return nullptr;
}

bool ItemSizeEdits::othersShown() const
{
    bool others = false;
    for (int k = 1; k < kSizes; ++k)
        others = others || T[k]->isVisibleTo(T[k]->parentWidget());
    return others;
}
