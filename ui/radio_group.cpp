/*
 * Builds a box of exclusive radio buttons whose ids in the button group equal their positions in
 * the list, so that reading, setting and finding an item all go by that id.
 */
#include "ui/radio_group.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent,
                       Qt::Orientation orientation, int initial)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    auto* lay = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        // Without an explicit id the group would number its buttons with negative values and
        // itemIndex could not return a position.
        group_->addButton(b, i);
        lay->addWidget(b);
    }
    setItemIndex(initial);
    // idClicked follows clicks and not setChecked, so setItemIndex changes the choice without
    // emitting clicked.
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group keeps its checked button unless exclusivity is lifted.
    if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QWidget* RadioGroup::item(int index) const { return group_->button(index); }
