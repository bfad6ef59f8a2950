/*
 * Moves a list's current row by a number of steps when the user swipes over it. enable() gives a
 * list the plain behaviour from the rows its kind states, while enableRankingSwipes() installs a
 * slower run with a pause before each step. That run handles events while it waits, so a stop
 * request, or even the grid's destruction, can arrive between two steps.
 */
#include "orders/windows/document_swipes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QThread>

namespace DocumentSwipes {

SwipeCounts counts(const SalesDocumentKind::SwipeRows& rows) { return {rows.up, rows.down, rows.pauses}; }

void enable(QAbstractItemView* grid, bool* stop, const std::optional<SalesDocumentKind::SwipeRows>& rows)
{
    if (grid && rows)
        enableSwipeScrolling(grid, stop, counts(*rows));
}

// Steps count from 0: swiping up, step 7 waits 10 ms and step 8 waits 30, while swiping down stays
// at 10.
int rankingPause(int direction, int step) { return direction > 0 && step >= 8 ? 30 : 10; }

int ScrollRankingByGesture(QAbstractItemView* grid, const QString& gesture, bool& stop, const SwipeCounts& counts,
                           const std::function<void(int ms)>& pause)
{
    const GestureScroll g = gestureScroll(gesture, counts);
    // Cleared at the start, so a request left over from an earlier swipe does not end this one.
    stop = false;
    if (!grid || g.steps == 0)
        return 0;
    const auto line = [](QAbstractItemView* view, int direction) {
        view->verticalScrollBar()->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepSub
                                                               : QAbstractSlider::SliderSingleStepAdd);
    };
    // "sgiUp" scrolls the grid a line up, "sgiDown" a line down
    line(grid, g.direction);
    // Events processed during the pause may delete the grid. The guarded pointer then turns null
    // and the run ends without touching it.
    QPointer<QAbstractItemView> alive(grid);
    int done = 0;
    while (!stop && done < g.steps) {
        const int ms = rankingPause(g.direction, done);
        if (pause) {
            pause(ms);
        } else {
            QThread::msleep(ms);
            QCoreApplication::processEvents();
        }
        if (!alive)
            return done;
        if (stop) // asked while it waited
            break;
        stepGridRow(alive, g.direction);
        ++done;
    }
    const QAbstractItemModel* model = alive->model();
    // With 20 rows this holds on row 19. It also holds for an empty list, whose current row is -1,
    // equal to 0 - 1.
    const bool atEnd = model && alive->currentIndex().row() == model->rowCount(alive->rootIndex()) - 1;
    line(alive, atEnd ? -1 : g.direction);
    return done;
}

void enableRankingSwipes(QAbstractItemView* grid, bool* stop, const SwipeCounts& counts)
{
    if (!grid || !stop)
        return;
    // The stop flag is dereferenced at each swipe, long after this call returns, so a null flag is
    // refused above.
    enableSwipeScrolling(grid, [grid, stop, counts](const QString& gesture) { ScrollRankingByGesture(grid, gesture, *stop, counts); });
}

} // namespace DocumentSwipes
