#pragma once
#include <QString>
#include <functional>

class QAbstractItemView;
class QSwipeGesture;

// Scrolling a grid by a swipe: "sgiUp" moves 16 rows forward, "sgiDown" 31 rows back, one row
// per step with a 10 ms pause and pending events processed between steps, so the window stays
// responsive and any handler may set `stop` to end the scrolling early.

// Rows moved per step (+1 forward, -1 back) and the number of steps; {0, 0} for other names.
struct GestureScroll {
    int direction = 0;
    int steps = 0;
};
// Rows a window's swipes move ("sgiUp" forward, "sgiDown" back); most windows take 16 and 31
// with the pause. Without it the steps run back to back, no events between them.
struct SwipeCounts {
    int up = 16;
    int down = 31;
    bool pauses = true;
};
GestureScroll gestureScroll(const QString& gesture, const SwipeCounts& counts = {});

// "sgiUp", "sgiDown" or empty for a finished vertical swipe.
QString gestureName(const QSwipeGesture& swipe);

// Moves the grid's current row by `delta` (fetching more rows where the model has them);
// false when there is no row to move to.
bool stepGridRow(QAbstractItemView* grid, int delta);

// Runs the scroll; `pause` runs before each step (default: wait 10 ms and process events, or
// nothing when the counts have no pause).
// Returns the steps run.
int ScrollGridByGesture(QAbstractItemView* grid, const QString& gesture, bool& stop,
                        const std::function<void()>& pause = {}, const SwipeCounts& counts = {});

// Lets `grid` answer swipes with ScrollGridByGesture; `stop` is the window's stop flag and must
// outlive the grid.
void enableSwipeScrolling(QAbstractItemView* grid, bool* stop, const SwipeCounts& counts = {});
// Lets `grid` answer swipes with a scroller of its own, given "sgiUp" or "sgiDown". A grid has
// one scroller: enabling it again replaces the one it had (a window over a shared page gives the
// page's grids its own counts).
void enableSwipeScrolling(QAbstractItemView* grid, std::function<void(const QString& gesture)> scroll);
// Runs the scroller `grid` answers swipes with, as a finished swipe named `gesture` does; false
// when the grid has none.
bool swipeGrid(QAbstractItemView* grid, const QString& gesture);
