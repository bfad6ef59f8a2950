/*
 * Opens the window on the shared definition and corrects the product class label after a look-up.
 */
#include "reports/customers/customer_share_127.h"
#include "ui/lookup_filter.h"
#include "ui/window_registry.h"

#include <QLabel>

TRepForDet127::TRepForDet127(QWidget* parent) : reports::ReportWindow(reports::customerShare127(), parent)
{
    // a class the look-up could not give reads so, not "SEM FILTRO"
    connect(this, &ReportWindow::filterLookedUp, this, [this](const QString& kind) {
        const LookupFilterKind& classes = LookupFilterKinds::productClass();
        if (kind != classes.name || !windowRegistry().isAvailable(classes.window))
            return;
        // Reached when the class window is available but no class came back; a set filter keeps
        // the label it has.
        if (const reports::FilterValue v = filterValue(kind); !v.isSet())
            if (auto* label = findChild<QLabel*>(QStringLiteral("FCla")))
                label->setText(QStringLiteral("CLAS.sem filtro"));
    });
}
