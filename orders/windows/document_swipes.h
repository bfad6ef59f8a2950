#pragma once
#include "orders/model/sales_document_kind.h"
#include "ui/grid_gesture.h"

#include <functional>
#include <optional>

class QAbstractItemView;

// The swipes of a document window's lists ("sgiUp" forward, "sgiDown" back), by the rows its
// kind states for each list.
namespace DocumentSwipes {
SwipeCounts counts(const SalesDocumentKind::SwipeRows& rows);
// `grid` answers swipes by `rows`, when the kind states them; `stop` must outlive the grid.
void enable(QAbstractItemView* grid, bool* stop, const std::optional<SalesDocumentKind::SwipeRows>& rows);

// Milliseconds the best-seller list waits before its step `step` (0 on): 10, and 30 from the
// ninth step of a swipe up on, so a long list slows down as it goes.
int rankingPause(int direction, int step);

// The best-seller list's swipe: the grid scrolled one line in the swipe's direction, the
// current row moved by the rows of `counts`, then one line more, down when the list stands on
// its last row. `pause` gets each step's milliseconds (default: that wait, pending events
// processed). Returns the steps run; `stop` ends the run early.
int ScrollRankingByGesture(QAbstractItemView* grid, const QString& gesture, bool& stop, const SwipeCounts& counts,
                           const std::function<void(int ms)>& pause = {});
// Lets the best-seller grid answer swipes with ScrollRankingByGesture.
void enableRankingSwipes(QAbstractItemView* grid, bool* stop, const SwipeCounts& counts);
} // namespace DocumentSwipes
