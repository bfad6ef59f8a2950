#pragma once
#include <QRect>
#include <QStringList>

class QStackedWidget;
class QWidget;

// Whether a window on screen fits it: the window (frame included) inside the screen's free
// area and able to shrink to it, every visible control either wholly visible or inside a
// scroll area that can bring it into view, a command (a push button taking the focus) in the
// visible part of its scroll area, the named buttons wholly visible, no two visible controls
// covering each other (a panel opened over the others covers what lies under it), one-line
// fields not squeezed below a usable size, and no grid cutting its titles or rows (cutGrids).
// Each problem is one line naming the window and the controls.
namespace WindowFit {

QStringList problems(QWidget* window, const QRect& available, const QStringList& buttonsOnScreen = {});

// Whether a window cuts what it shows while it has room: a date field narrower than the date
// it holds or its mask, a grid column narrower than the widest of its cells in view where the
// grid's columns would all fit their cells side by side. Each problem is one line.
QStringList cutContents(QWidget* window);

// Whether a window's grids cut their titles or rows: every visible table or tree view with a
// header section narrower than its title in the header's font, or a row in view lower than its
// cells' text (or cut by the grid's bottom where the grid cannot scroll to it). Each problem is
// one line naming the grid, the column or row, and the widths or heights.
QStringList cutGrids(QWidget* window);

// Resizes a top-level window that is larger than the free area of its screen down to it and
// centres it there.
void fitToScreen(QWidget* window);

// Declares that the window shows `panel` in the place of `place`, hiding `place` meanwhile (a
// page of fields that gives way to another), so that a check that opens the panel hides `place`
// as the window does. placeTakenBy() is that `place`, or nullptr.
void takesPlaceOf(QWidget* panel, QWidget* place);
QWidget* placeTakenBy(const QWidget* panel);

// Makes a page stack as large as the page it shows, now and whenever the page changes: a page
// kept hidden does not add its size to the window's least size.
void sizeToCurrentPage(QStackedWidget* stack);

} // namespace WindowFit
