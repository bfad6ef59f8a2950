#pragma once
#include <QPoint>
#include <QRect>

class QWidget;

// A panel that a command opens over the other controls of its page or window: a child widget
// that no layout of its parent holds. Qt gives such a child no size of its own (it shows as a
// small empty box), so every panel opens here: sized to its contents, inside the part of its
// parent the user sees, over the rest, and kept there while it is open (the window resized or
// the panel's contents grown). A panel that its parent's layout holds is shown where the layout
// puts it, its scroll area turned so that it is in view.
namespace FloatingPanel {

// Opens `panel` with its top left at `at` (its parent's coordinates) or as near as the visible
// part allows, and gives `focus` the focus. With `over`, it stays over the part of that widget
// that shows (the viewport of the fields' scroll area) rather than over all of its parent.
void open(QWidget* panel, QPoint at = {}, QWidget* focus = nullptr, const QWidget* over = nullptr);
// Opens `panel` over the whole visible part of its parent, `margin` inside its edges.
void openFilling(QWidget* panel, QWidget* focus = nullptr, int margin = 0);

// The part of `w` not cut off by its ancestors (a scroll area's viewport, the window's edges),
// in w's coordinates; empty when w is hidden.
QRect visiblePart(const QWidget* w);

// Whether `w` was opened here as a panel over its parent's other controls.
bool isFloating(const QWidget* w);
// Whether a layout of w's parent holds it (else w lies over its parent's other controls).
bool heldByLayout(const QWidget* w);

} // namespace FloatingPanel
