/*
 * Builds the window of report 098 and then moves one radio group into the row of another. The base
 * class must have created the option controls first, since the constructor looks them up.
 */
#include "reports/orders/order_situation_098.h"
#include "ui/calendar_popup.h"
#include "ui/radio_group.h"

#include <QBoxLayout>

namespace {

// The layout that holds `w` among the layouts under `root`.
QBoxLayout* holderOf(QLayout* root, QWidget* w)
{
    if (!root)
        return nullptr;
    // indexOf sees direct items only, so nested layouts are searched below; a widget's item has a
    // null layout, which ends that branch.
    if (auto* box = qobject_cast<QBoxLayout*>(root); box && box->indexOf(w) >= 0)
        return box;
    for (int i = 0; i < root->count(); ++i)
        if (QBoxLayout* found = holderOf(root->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

} // namespace

TRepForDet098::TRepForDet098(QWidget* parent) : reports::ReportWindow(reports::orderSituation098(), parent)
{
    // the listing's choice stands beside the situation's rather than under it
    RadioGroup* situation = choice(reports::situation::kSituation);
    RadioGroup* listing = choice(reports::situation::kListing);
    QWidget* options = findChild<QWidget*>(QStringLiteral("Opcoes"));
    QBoxLayout* row = options ? holderOf(options->layout(), situation) : nullptr;
    QBoxLayout* own = options ? holderOf(options->layout(), listing) : nullptr;
    // With both in one layout there is nothing to move, and deleting `own` would delete the row
    // too.
    if (row && own && row != own) {
        own->removeWidget(listing);
        row->addWidget(listing, 1);
        // Deleting a layout does not delete the widgets it managed.
        delete own;
    }
}
