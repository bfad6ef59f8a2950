/*
 * Turns a swipe on the best-seller grid into paced row steps between two one-line scrolls. The
 * caller's stop flag is shared by reference, so code run during a wait can end the steps early.
 */
#include "quotes/quote_swipes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QThread>

namespace QuoteSwipes {

// A full 16-step upward swipe waits 8 x 10 + 8 x 30 = 320 ms, a downward one 160 ms.
int rankingPause(int direction, int step) { return direction > 0 && step >= 8 ? 30 : 10; }

int ScrollRankingByGesture(QAbstractItemView* grid, const QString& gesture, bool& stop,
                           const std::function<void(int ms)>& pause)
{
    const GestureScroll g = gestureScroll(gesture, ranking);
    stop = false;
    if (!grid || g.steps == 0)
        return 0;
    const auto line = [](QAbstractItemView* view, int direction) {
        view->verticalScrollBar()->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepSub
                                                               : QAbstractSlider::SliderSingleStepAdd);
    };
    // "sgiUp" scrolls the grid a line up, "sgiDown" a line down
    line(grid, g.direction);
    // Events handled during a wait may destroy the grid; the guarded pointer then turns null.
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
    // With no rows and no current index, -1 equals 0 - 1, so an empty list counts as at its end.
    const bool atEnd = model && alive->currentIndex().row() == model->rowCount(alive->rootIndex()) - 1;
    line(alive, atEnd ? -1 : g.direction);
    return done;
}

void enableRankingSwipes(QAbstractItemView* grid, bool* stop)
{
    if (!grid || !stop)
        return;
    // The handler keeps the raw pointer, so the flag must outlive it.
    enableSwipeScrolling(grid, [grid, stop](const QString& gesture) { ScrollRankingByGesture(grid, gesture, *stop); });
}

} // namespace QuoteSwipes
