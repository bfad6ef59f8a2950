#pragma once
#include <QRect>

class QWidget;

// Where a top-level window opens. Every window and dialog passes through one step as it is
// shown (an application-wide filter of the show, and again once the caller that showed it is
// done): its frame is brought wholly inside the free area of its screen, shrunk to that area
// when larger, whatever position its caller asked for before or right after showing it.
// Maximised, full-screen and minimised windows, pop-ups and tool tips are left as they are.
namespace WindowPlacement {

// `frame` moved (and, when larger, cut down to `least` at most) into `available`.
QRect inside(const QRect& frame, const QRect& available, const QSize& least = {});

// The step itself, for a window already on screen that its caller moves or resizes.
void keepInside(QWidget* window);
// Centred on `over` (frame on frame), then kept inside; on the screen when `over` is null.
void centreOn(QWidget* window, const QWidget* over);
void centreOnScreen(QWidget* window);

// The program's main window, which windows that open "centred on the main window" centre on.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

} // namespace WindowPlacement
