#pragma once
#include "ui/grid_gesture.h"

#include <functional>

class QAbstractItemView;

// Rows a swipe moves in the quote window's lists ("sgiUp" forward, "sgiDown" back): each grid
// moves its own list.
namespace QuoteSwipes {
inline constexpr SwipeCounts products{16, 21, false}; // the product list narrowed as typed, no pause
inline constexpr SwipeCounts ranking{16, 16};  // the best-seller list
inline constexpr SwipeCounts lookup{13, 21};   // the look-up grid's list (references, carriers...)

// Milliseconds the best-seller list waits before its step `step` (0 on): 10, and 30 from the
// ninth step of a swipe up on, so a long list slows down as it goes.
int rankingPause(int direction, int step);

// The best-seller list's swipe: the grid scrolled one line in the swipe's direction, the
// current row moved 16 rows, then one line more, down when the list stands on its last row.
// `pause` gets each step's milliseconds (default: that wait, pending events processed).
// Returns the steps run; `stop` ends the run early.
int ScrollRankingByGesture(QAbstractItemView* grid, const QString& gesture, bool& stop,
                           const std::function<void(int ms)>& pause = {});
// Lets the best-seller grid answer swipes with ScrollRankingByGesture.
void enableRankingSwipes(QAbstractItemView* grid, bool* stop);
} // namespace QuoteSwipes
