#pragma once
#include "ui/grid_gesture.h"

// Rows a swipe moves in the quote window's lists ("sgiUp" forward, "sgiDown" back): each grid
// moves its own list.
namespace QuoteSwipes {
inline constexpr SwipeCounts products{16, 21}; // the product list narrowed as typed
inline constexpr SwipeCounts ranking{16, 16};  // the best-seller list
inline constexpr SwipeCounts lookup{13, 21};   // the look-up grid's list (references, carriers...)
} // namespace QuoteSwipes
