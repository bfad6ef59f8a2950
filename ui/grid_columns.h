#pragma once
#include <QObject>
#include <QPointer>

class QTableView;
class QWidget;

// Column widths that show what the cells hold: each column of a grid as wide as its widest
// cell in view and its caption, never narrower than the width the window gave it nor wider
// than the grid, the last one filling what is left; columns wider together than the grid
// scroll. Followed again whenever the rows change; a change of the grid's width only places
// the widths measured last anew.
namespace GridColumns {

void fitToContents(QTableView* view);

// Every table view of a window, the ones in hidden panels too.
void fitAll(QWidget* window);

// A grid whose rows a search narrows as it is typed: its columns are fitted to the first rows it
// shows (the window's opening) and again when its columns change, never as a key narrows or
// widens the rows, so a key measures no text. Followed as fitToContents otherwise.
void fitOnOpening(QTableView* view);
// Such a grid's rows read anew by a command (a filter, a search run on the user's word): its
// columns measured again now, or when it shows.
void refit(QTableView* view);

// A grid that shows a few rows and never scrolls down: as tall as its titles, `rows` rows and a
// scroll bar across, measured whenever it shows or its font changes (a later call changes the
// rows held).
void holdRows(QTableView* view, int rows);

// While one lives, the rows of its grid change under the widths as they stand: a key in a search
// field that reads the grid's rows anew. Changes outside one are followed as before.
class WidthsHeld {
public:
    explicit WidthsHeld(QTableView* view);
    ~WidthsHeld();
    WidthsHeld(const WidthsHeld&) = delete;
    WidthsHeld& operator=(const WidthsHeld&) = delete;

private:
    QPointer<QObject> fitter_;
};

// How many columns the fitting measured (each its cells and caption) since the program started:
// a test reads it around one key.
qint64 measurements();

} // namespace GridColumns
