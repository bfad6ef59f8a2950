#pragma once
class QAbstractItemView;
class QKeyEvent;

// A grid of whole rows is a list: Home and End go to its first and last row, as in any list,
// where a plain table would only move along the current row's cells. Up, Down, Page Up and
// Page Down keep the table's own moves.
namespace RowListKeys {
// Whether `key` moves the current row of a list (the arrows, the pages, Home, End).
bool movesRow(int key);
// Home or End pressed in a row grid: its current row goes to the first or the last row (rows
// the model has not read yet included); true when the key was taken.
bool move(QAbstractItemView* view, const QKeyEvent& key);
}
