#pragma once
class QTableView;
class QString;
class QWidget;
class SharedQuery;
class SharedQueryModel;

// Grids over shared queries, where the windows read the query's current row.
namespace QueryGrid {
// A grid of whole rows, one chosen at a time, without row numbers.
QTableView* rows(QWidget* parent, const QString& name);
// The query stands on the grid's current row, where the windows read it.
void follow(QTableView* grid, SharedQuery& query);
// After the query was reopened: the model reads it again and the grid stands on its row.
void standOnQueryRow(QTableView* grid, SharedQueryModel* model);
// The query moved to the grid's current row; false when there is none (or the query is closed).
bool seekCurrentRow(QTableView* grid, SharedQuery& query);
}
