#pragma once
class QTableView;
class QWidget;

// Column widths that show what the cells hold: while every column of a grid can be as wide as
// its widest cell in view (and its caption) side by side, each is, never narrower than the
// width the window gave it, and the last one fills what is left. A grid too narrow for that
// keeps the widths it was given. Followed again whenever the rows or the grid's width change.
namespace GridColumns {

void fitToContents(QTableView* view);

// Every table view of a window, the ones in hidden panels too.
void fitAll(QWidget* window);

} // namespace GridColumns
