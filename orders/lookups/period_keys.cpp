/*
 * Applies a period search's Esc and Enter flags to the window conventions; Esc in the start date
 * closes regardless, and a null grid skips its rule.
 */
#include "orders/lookups/period_keys.h"

#include "ui/styled_window.h"

void wirePeriodKeys(WindowConventions& c, const PeriodWidgets& w, const PeriodKeys& keys, QWidget* grid)
{
    c.setEscCloses(w.start);
    if (keys.endBackToStart)
        c.setEscTarget(w.end, w.start);
    if (keys.searchBackToEnd)
        c.setEscTarget(w.search, w.end);
    if (keys.enterSteps) {
        c.setEnterTarget(w.start, w.end);
        c.setEnterTarget(w.end, w.search);
    }
    if (keys.gridBackToEnd && grid)
        c.setEscTarget(grid, w.end);
}
