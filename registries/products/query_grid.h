#pragma once
class QTableView;
class QString;
class QWidget;
class SharedQuery;

// The grids of the product windows over shared queries.
namespace QueryGrid {
// A grid of whole rows, one chosen at a time, without row numbers.
QTableView* rows(QWidget* parent, const QString& name);
// The query stands on the grid's current row, where the windows read it.
void follow(QTableView* grid, SharedQuery& query);
}
