#pragma once
class QTableView;
class QWidget;

// Column widths that show what the cells hold: each column of a grid as wide as its widest
// cell in view and its caption, never narrower than the width the window gave it nor wider
// than the grid, the last one filling what is left; columns wider together than the grid
// scroll. Followed again whenever the rows or the grid's width change.
namespace GridColumns {

void fitToContents(QTableView* view);

// Every table view of a window, the ones in hidden panels too.
void fitAll(QWidget* window);

} // namespace GridColumns
