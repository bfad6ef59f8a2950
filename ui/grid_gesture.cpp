/*
 * Turns a finished vertical swipe over a grid into a run of one-row moves of its current cell. An
 * event filter on the viewport names the swipe and passes the name to the function it stores. With
 * a stop flag given, that function is the stepping loop, which takes direction and count from the
 * name and may let other events run between steps. A swipe can also be played by name, entering at
 * the stored function without any gesture event.
 */
#include "ui/grid_gesture.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGestureEvent>
#include <QPointer>
#include <QSwipeGesture>
#include <QThread>

GestureScroll gestureScroll(const QString& gesture, const SwipeCounts& counts)
{
    if (gesture == QLatin1String("sgiUp"))
        return {1, counts.up};
    if (gesture == QLatin1String("sgiDown"))
        return {-1, counts.down};
    // No steps: the loop for such a name ends before its first pause.
    return {};
}

QString gestureName(const QSwipeGesture& swipe)
{
    if (swipe.state() != Qt::GestureFinished)
        return {};
    switch (swipe.verticalDirection()) {
    case QSwipeGesture::Up: return QStringLiteral("sgiUp");
    case QSwipeGesture::Down: return QStringLiteral("sgiDown");
    default: return {};
    }
}

bool stepGridRow(QAbstractItemView* grid, int delta)
{
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model)
        return false;
    const QModelIndex cur = grid->currentIndex();
    const QModelIndex root = grid->rootIndex();
    const int row = cur.isValid() ? cur.row() : 0;
    const int column = cur.isValid() ? cur.column() : 0;
    // With no current cell, +1 goes to row 1, not row 0, and -1 gives target -1, refused below.
    const int target = row + delta; // no current row stands for the first
    // A model that loads in portions may not count the target yet, so one more portion is asked
    // for and the rows are counted again below.
    if (target >= model->rowCount(root) && model->canFetchMore(root))
        model->fetchMore(root);
    if (target < 0 || target >= model->rowCount(root))
        return false;
    const QModelIndex next = model->index(target, column, root);
    grid->setCurrentIndex(next);
    grid->scrollTo(next);
    return true;
}

int ScrollGridByGesture(QAbstractItemView* grid, const QString& gesture, bool& stop,
                        const std::function<void()>& pause, const SwipeCounts& counts)
{
    const GestureScroll g = gestureScroll(gesture, counts);
    // Cleared on entry: only a stop set while this scroll runs can end it.
    stop = false;
    QPointer<QAbstractItemView> alive(grid);
    int done = 0;
    while (!stop && done < g.steps) {
        if (pause) {
            pause();
        } else if (counts.pauses) {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
        // Events handled during the pause may have deleted the grid.
        if (!alive)
            break;
        // The result is not looked at, so steps at the edge count too: from row 97 of 100 fully
        // loaded rows, 16 steps forward move 2 rows and 16 is returned.
        stepGridRow(alive, g.direction);
        ++done;
    }
    return done;
}

namespace {
class SwipeScroller : public QObject {
public:
    SwipeScroller(QAbstractItemView* grid, std::function<void(const QString&)> scroll)
        : QObject(grid), scroll_(std::move(scroll)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Gesture)
            return false;
        auto* ge = static_cast<QGestureEvent*>(e);
        auto* swipe = static_cast<QSwipeGesture*>(ge->gesture(Qt::SwipeGesture));
        if (!swipe)
            return false;
        // Accepted in every state, though only a finished swipe has a name to scroll by.
        ge->accept(swipe);
        const QString name = gestureName(*swipe);
        if (!name.isEmpty())
            scroll_(name);
        return true;
    }
    void scroll(const QString& gesture) { scroll_(gesture); }

private:
    std::function<void(const QString&)> scroll_;
};

const QString kScrollerName = QStringLiteral("SwipeScroller");

// The grid's scroller: the one child of that name, made below.
SwipeScroller* swipeScroller(QAbstractItemView* grid)
{
    // The class has no Q_OBJECT, so it is found by name and cast; no other direct child of the
    // grid may bear this name.
    return static_cast<SwipeScroller*>(grid->findChild<QObject*>(kScrollerName, Qt::FindDirectChildrenOnly));
}
}

void enableSwipeScrolling(QAbstractItemView* grid, std::function<void(const QString& gesture)> scroll)
{
    if (!grid || !scroll)
        return;
    // Deleting the old scroller also removes its event filter, so one swipe never scrolls twice.
    delete swipeScroller(grid);
    grid->viewport()->grabGesture(Qt::SwipeGesture);
    auto* scroller = new SwipeScroller(grid, std::move(scroll));
    scroller->setObjectName(kScrollerName);
    grid->viewport()->installEventFilter(scroller);
}

bool swipeGrid(QAbstractItemView* grid, const QString& gesture)
{
    SwipeScroller* scroller = grid ? swipeScroller(grid) : nullptr;
    if (!scroller)
        return false;
    scroller->scroll(gesture);
    return true;
}

void enableSwipeScrolling(QAbstractItemView* grid, bool* stop, const SwipeCounts& counts)
{
    if (!grid || !stop)
        return;
    enableSwipeScrolling(grid, [grid, stop, counts](const QString& gesture) {
        ScrollGridByGesture(grid, gesture, *stop, {}, counts);
    });
}
